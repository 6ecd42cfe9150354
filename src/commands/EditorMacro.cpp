/*
 * Edits one macro on a detached copy. Loading fills MacroInModifica and the separate list
 * ItemInModifica; adding and removing items touch that list, and registering puts it back into the
 * copy, the copy into ListaMacro, then saves and notifies. Items start at index 1 behind a blank
 * entry 0, and NumItemInModifica stays equal to the list's size less one. All of this is global
 * state, so one macro is edited at a time and the load must come before the other calls.
 */
#include "commands/EditorMacro.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/CatalogoComandi.h"
#include "events/ServiziEventi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/LanguageTexts.h"

namespace commands {

RecordMacro MacroInModifica;
QVector<RecordItemMacro> ItemInModifica{RecordItemMacro{}};
int NumItemInModifica = 0;
int ComandoMacroScelto = 0;

namespace {

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// Pads with zeros up to the width and never cuts: 7 in three digits gives "007", 1234 in three
// digits stays "1234".
QString Cifre(int n, int cifre) {
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

// The panel, and its sector on a panel with sectors.
QString TestoPannello(const RecordItemMacro& it) {
    if (it.IdxPeriferica < 1 || it.IdxPeriferica >= panels::ListaPeriferiche.size()) return Testo(736);
    const panels::RecordPeriferica& p = panels::ListaPeriferiche[it.IdxPeriferica];
    QString t = Cifre(p.CodPeriferica, 3) + QLatin1Char(' ') + p.descrizione;
    if (panels::HaSettori(p.tipo) && it.Settore >= 0 && it.Settore <= panels::MaxSettori)
        t += QLatin1Char(' ') + p.Settori[it.Settore].Descrizione;
    return t;
}

} // namespace

void CaricaMacroInModifica(int indice) {
    if (const RecordMacro* m = Macro(indice)) {
        CopiaMacro(MacroInModifica, *m);
    } else {
        // Reached for every index that Macro() does not know, not just 0, so a stale position also
        // starts a new macro.
        const int id = GetNuovoIdMacro();
        InitMacro(MacroInModifica, id);
        MacroInModifica.IdMacro = id;
    }
    NumItemInModifica = MacroInModifica.NumItem;
    ItemInModifica = {RecordItemMacro{}};
    // Copying stops at the shorter of the stored count and the real array, and the count is then
    // taken again from the result. A NumItem of 5 with an Items array of size 4 gives three items
    // and a count of 3.
    for (int i = 1; i <= NumItemInModifica && i < MacroInModifica.Items.size(); ++i)
        ItemInModifica.append(MacroInModifica.Items[i]);
    NumItemInModifica = int(ItemInModifica.size()) - 1;
    ComandoMacroScelto = 0;
}

QStringList GetRigaItemMacro(int n) {
    if (n < 1 || n > NumItemInModifica) return {};
    const RecordItemMacro& it = ItemInModifica[n];
    const RecordComando* c = ComandoCatalogo(it.IdComando);
    QStringList r{c ? Testo(c->NumLang) : Testo(736), QString(), QString(), QString()};
    switch (it.TipoComando) {
    case ComandoTelecamera:
        if (const actuators::RecordCamera* s = actuators::Camera(it.IdxCamera)) {
            r[1] = s->Descrizione;
            const actuators::RecordVideoCamera* v = actuators::CanaleCamera(it.IdxCamera, it.Canale);
            r[2] = v ? v->Descrizione : Testo(736);
        } else {
            r[1] = Testo(736);
        }
        r[3] = QString::number(it.Parametro);
        break;
    case ComandoRelay:
        if (const actuators::RecordSchedaRelay* s = actuators::SchedaRelay(it.IdxScheda)) {
            // The relay number must fit both the board's declared count and the array before it is
            // used as an index. When it does not, the board and relay numbers still show and text
            // 736 replaces the description alone: "03-012 " and then the text.
            const bool relay =
                it.NumRelay >= 1 && it.NumRelay <= s->NumRelayScheda && it.NumRelay < s->Relays.size();
            r[1] = Cifre(it.IdDulvo, 2) + QLatin1Char('-') + Cifre(it.NumRelay, 3) + QLatin1Char(' ') +
                   (relay ? s->Relays[it.NumRelay].Descrizione : Testo(736));
        } else {
            r[1] = Testo(736);
        }
        break;
    case ComandoTape:
        if (actuators::Tape(it.IdxTape)) {
            r[1] = Cifre(it.IdTape, 4);
            const actuators::RecordComandoVideoTape* k = actuators::ComandoTape(it.IdxTape, it.ComandoTape);
            r[2] = k ? k->Descrizione : Testo(736);
        } else {
            r[1] = Testo(736);
        }
        break;
    case ComandoShell:
        if (const actuators::RecordCmdShell* s = actuators::CmdShell(it.IdxCmdShell))
            r[1] = Cifre(it.IdShell, 4) + QLatin1Char(' ') + s->Descrizione;
        else
            r[1] = Testo(736);
        break;
    case ComandoPeriferica:
        r[1] = TestoPannello(it);
        break;
    case ComandoElemento:
        r[1] = TestoPannello(it);
        // TestoPannello has already put text 736 in the panel column for an index out of range, so
        // here the element column just stays empty instead of reading outside the list.
        if (it.IdxPeriferica >= 1 && it.IdxPeriferica < panels::ListaPeriferiche.size())
            r[2] = events::GetDescrZona(panels::ListaPeriferiche[it.IdxPeriferica], it.Elemento);
        break;
    default:
        break;
    }
    return r;
}

bool AddItemMacro(int destinazione, int parametro, int numeroElemento) {
    // ComandoMacroScelto must be set before the call. An empty result is the refusal, and it
    // leaves list and count as they were.
    const std::optional<RecordItemMacro> it =
        CreaItemMacro(ComandoMacroScelto, destinazione, parametro, numeroElemento);
    if (!it) return false;
    ItemInModifica.append(*it);
    NumItemInModifica = int(ItemInModifica.size()) - 1;
    return true;
}

void TogliItemMacro(int n) {
    if (n < 1 || n > NumItemInModifica) return;
    // The removed item keeps counting in NumItemInModifica and goes along with the others when the
    // macro is registered.
    ItemInModifica[n].IdComando = -1;
    ItemInModifica[n].TipoComando = -1;
}

int RegistraMacroInModifica(int indice, const QString& descrizione, bool abilitato, int tipoIcona,
                            const QString& note) {
    if (!Macro(indice)) {
        // ListaMacro is also used from index 1, so its size is the count plus one: from 4 macros
        // the count becomes 5, the list gets 6 entries and the new macro takes position 5.
        ++NumMacro;
        ListaMacro.resize(NumMacro + 1);
        InitMacro(ListaMacro[NumMacro], MacroInModifica.IdMacro);
        ListaMacro[NumMacro].IdMacro = MacroInModifica.IdMacro;
        indice = NumMacro;
    }
    MacroInModifica.Descrizione = descrizione.left(30);
    MacroInModifica.Abilitato = abilitato ? -1 : 0;
    MacroInModifica.TipoIcona = tipoIcona;
    MacroInModifica.Note = note;
    // The items were edited outside MacroInModifica, so they must go back before CopiaMacro;
    // otherwise the entry would receive the items as they were loaded.
    MacroInModifica.Items = ItemInModifica;
    MacroInModifica.NumItem = NumItemInModifica;
    CopiaMacro(ListaMacro[indice], MacroInModifica);
    // SaveMacro gets only the position, so the entry in ListaMacro has to be complete by now.
    SaveMacro(indice);
    NotificaMacroModificate();
    return indice;
}

void ResetEditorMacro() {
    MacroInModifica = RecordMacro{};
    ItemInModifica = {RecordItemMacro{}};
    NumItemInModifica = 0;
    ComandoMacroScelto = 0;
}

} // namespace commands
