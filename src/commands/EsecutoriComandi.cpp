/*
 * Turns macro items and action codes into queued line commands, camera calls and other work.
 * EseguiMacro walks a copy of the macro and gives each item to EseguiItemMacro, which finds the
 * catalogue entry, has AutorizzaItemMacro check the rights and then dispatches on the item's type.
 * The panel and element executors are translation tables whose result depends on the panel family.
 * The work goes out through the replaceable object behind `correnti`, except for the answer watch,
 * the log and the message box. Refused items collect in one shared list that EseguiMacro clears
 * before and after a run.
 */
#include "commands/EsecutoriComandi.h"

#include "actuators/ServiziAttuatori.h"
#include "commands/CatalogoComandi.h"
#include "core/Utilita.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/ModelloLinks.h"
#include "links/RisorseLinee.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CampiFissi.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/telecamere/VisoreTelecamere.h"

#include <exception>

namespace commands {

namespace {

// `correnti` starts on the default object and ImpostaServiziEsecutori never stores a null in it,
// so the executors dereference it without a check.
ServiziEsecutori predefiniti;
ServiziEsecutori* correnti = &predefiniti;

// A command of the table on a sector: the command code, its number, whether the answer is
// watched (ContatoriRisposta.h).
struct Codice {
    // The defaults carry meaning in the tables below: Codice{3} or {71} stands for number 0 and no
    // watch on the answer, so a row states only what differs.
    int comando = 0;
    int numero = 0;
    bool sorvegliato = false;
};

// Queued as an operator command: the current operator and the sector's origin.
void Accoda(int key, int comando, int numero, bool registra = true) {
    // With `registra` false the operator stays empty and the origin is 0. The pairs 3101 and 3702
    // queue their first command that way, so one action of the operator is registered once, by its
    // second command.
    correnti->NuovoComandoInCoda(key, comando, numero, registra,
                                 registra ? operators::OperatoreCorrente.CodOperatore : QString(),
                                 registra ? links::GetOrigineComando(key) : 0);
}

constexpr int TestoItemSaltati = 452;

// The items of the macro running now that its operator's rights kept out, by name.
QStringList& ItemRifiutati() {
    // One list for the whole program, made on first use. An item run on its own through
    // EseguiItemMacro adds its refusal here too, which is why EseguiMacro clears the list before
    // it starts and not just afterwards.
    static QStringList rifiutati;
    return rifiutati;
}

// The reason goes to the log only; the list for the operator gets the command's text in the
// current language, or the bare id when the catalogue has no entry for it.
void Rifiuta(const RecordItemMacro& it, const QString& motivo) {
    core::LogErrore(
        0, QStringLiteral("EseguiMacro: item of command %1 not run: %2").arg(it.IdComando).arg(motivo));
    const RecordComando* c = ComandoCatalogo(it.IdComando);
    ItemRifiutati() << (c ? platform::TestiLingua::Istanza().Testo(c->NumLang)
                          : QString::number(it.IdComando));
}

// The operator of the sector's link may command it in `categoria` without the password. The
// password check remembers the link whose password it would ask for: that is put back, so a
// password window the operator may have open keeps its own.
bool AutorizzaSettore(const RecordItemMacro& it, int key, int categoria) {
    // A negative category is what the two Categoria functions return for a code or kind they do
    // not list; it stands for "no right needed", so the item passes without a check.
    if (categoria < 0) return true;
    if (!operators::VerificaPermessoSettore(key, categoria)) {
        Rifiuta(it, QStringLiteral("the operator may not command %1 in category %2")
                        .arg(panelcomm::ListaCentraliOnLine[key].Descrizione)
                        .arg(categoria));
        return false;
    }
    // The two checks have opposite senses: true from VerificaPermessoSettore means allowed, true
    // from VerificaPermessoPeriferica means the password is needed. The saved pair is put back
    // before the result is examined, so both the refusal and the success path leave it unchanged.
    const int nodo = operators::NodoPassword, foglia = operators::FogliaPassword;
    const bool password = operators::VerificaPermessoPeriferica(key, categoria);
    operators::NodoPassword = nodo;
    operators::FogliaPassword = foglia;
    if (password) {
        Rifiuta(it, QStringLiteral("category %1 asks for the command password").arg(categoria));
        return false;
    }
    return true;
}

} // namespace

// Lists the same codes as the executor EseguiComandoPeriferica. A code added there needs a row
// here as well, since -1 makes AutorizzaSettore let the item through unchecked.
int CategoriaComandoPeriferica(int r) {
    switch (r) {
    case 1000:
        return 1;
    case 1001:
    case 1002:
    case 1003:
    case 1006:
        return 2;
    case 1004:
    case 1045:
        return 0;
    case 1033:
    case 1034:
        return 3;
    case 1041:
        return 4;
    case 1042:
    case 1131:
        return 5;
    case 1094:
        return 9;
    case 1093:
        return 10;
    case 1092:
        return 11;
    case 1091:
        return 12;
    default:
        return -1;
    }
}

// Only the kind of element counts, not the action: excluding or including a sensor of kind 9
// (1509, 1609) needs category 0 both times, and switching an output of kind 5 on or off (3005,
// 3105) needs category 3.
int CategoriaComandoElemento(int tipo) {
    switch (tipo) {
    case 1: // output of an actuation
    case 3: // transmission device
    case 4: // output of a zone-list panel
    case 5: // output
    case 6: // remote command
        return 3;
    case 2:  // element of a zone
    case 7:  // sensor of a line module
    case 8:  // sensor of a slot
    case 9:  // sensor
    case 19: // zone
        return 0;
    default:
        return -1;
    }
}

// An id the catalogue does not know is refused without a log entry. Types without a case here are
// answered with true, so the caller has to reject invalid types itself.
bool AutorizzaItemMacro(const RecordItemMacro& it) {
    const RecordComando* c = ComandoCatalogo(it.IdComando);
    if (!c) return false;
    switch (it.TipoComando) {
    case ComandoTelecamera: {
        // The same 6 is used twice: as the permission asked for the channel and as the index into
        // the operator's SoloConPassword flags, where a nonzero entry means the password is
        // required.
        constexpr int Visione = 6;
        if (!operators::GetPermessoVideo(it.IdCamera, it.Canale, Visione)) {
            Rifiuta(it, QStringLiteral("the operator may not use camera %1 channel %2")
                            .arg(it.IdCamera)
                            .arg(it.Canale));
            return false;
        }
        if (operators::OperatoreCorrente.SoloConPassword[Visione] != 0) {
            Rifiuta(it, QStringLiteral("camera viewing asks for the command password"));
            return false;
        }
        return true;
    }
    // The index is tested first, so an item without a panel (0 or less) is turned down silently
    // and AutorizzaSettore never uses that value as a key.
    case ComandoPeriferica:
        return it.IdxCentraleOnLine > 0 &&
               AutorizzaSettore(it, it.IdxCentraleOnLine, CategoriaComandoPeriferica(c->RefComando));
    case ComandoElemento:
        return it.IdxCentraleOnLine > 0 &&
               AutorizzaSettore(it, it.IdxCentraleOnLine, CategoriaComandoElemento(it.Elemento.Tipo));
    default:
        return true;
    }
}

void EseguiMacro(int indice) {
    const RecordMacro* m = Macro(indice);
    if (!m) return;
    // A copy: an item may reload the lists this macro lives in.
    const RecordMacro macro = *m;
    ItemRifiutati().clear();
    // Items count from 1, and both the stored count and the real size bound the loop: with NumItem
    // 5 and a vector of size 4, items 1 to 3 run. An id of -1 marks an entry to pass over without
    // a log line.
    for (int i = 1; i <= macro.NumItem && i < macro.Items.size(); ++i) {
        if (macro.Items[i].IdComando == -1) continue;
        // One failing item does not keep the next ones from running.
        try {
            // The returned bool is dropped on purpose of the loop's rule: a refusal has already
            // been noted by Rifiuta, and a failed action must not stop the items after it.
            EseguiItemMacro(macro.Items[i], macro.IdWks);
        } catch (const std::exception& e) {
            core::LogErrore(
                0,
                QStringLiteral("Error EseguiMacro %1 item %2: %3").arg(macro.IdMacro).arg(i).arg(e.what()));
        } catch (...) {
            core::LogErrore(0, QStringLiteral("Error EseguiMacro %1 item %2").arg(macro.IdMacro).arg(i));
        }
    }
    // The operator learns what his rights kept out, once for the whole macro.
    if (!ItemRifiutati().isEmpty())
        platform::dialoghi().Messaggio(
            platform::TestiLingua::Istanza()
                .Testo(TestoItemSaltati)
                .arg(operators::OperatoreCorrente.CodOperatore, ItemRifiutati().join(QStringLiteral(", "))),
            macro.Descrizione, platform::IconaMessaggio::Avviso);
    ItemRifiutati().clear();
}

// The type is checked before the rights because AutorizzaItemMacro says true to types it does not
// know. For camera, panel and element items true means only that the item was handed over, as
// those executors return nothing; relay, tape and shell items return the result of the action.
bool EseguiItemMacro(const RecordItemMacro& it, int idWks) {
    const RecordComando* c = ComandoCatalogo(it.IdComando);
    if (!c || it.TipoComando < ComandoTelecamera || it.TipoComando > ComandoElemento) return false;
    if (!AutorizzaItemMacro(it)) return false;
    const int r = c->RefComando;
    ServiziEsecutori& s = *correnti;
    switch (it.TipoComando) {
    case ComandoTelecamera:
        if (it.IdxCamera <= 0) return false;
        EseguiComandoTelecamera(r, it.IdxCamera, it.Canale, it.Parametro);
        return true;
    case ComandoRelay:
        // Code 28 switches on and 29 off. Other codes are refused here, because the comparison r
        // == 28 would otherwise turn them into "off".
        if (it.IdxScheda <= 0 || (r != 28 && r != 29)) return false;
        return s.ComandaRelay(it.IdxScheda, it.NumRelay, r == 28);
    case ComandoTape:
        // Another station's device is commanded by a "K" text to its owner.
        return it.IdxTape > 0 && s.InviaComandoTape(it.IdxTape, it.ComandoTape);
    case ComandoShell:
        // Tested before the station, so an item with no position returns quietly instead of being
        // reported to the operator as refused.
        if (it.IdxCmdShell <= 0) return false;
        if (idWks != links::WksLocale.IdWKS) {
            Rifiuta(it, QStringLiteral("a shell command of station %1's macro runs only there").arg(idWks));
            return false;
        }
        return s.EseguiCmdShell(it.IdxCmdShell);
    case ComandoPeriferica:
        if (it.IdxCentraleOnLine <= 0) return false;
        EseguiComandoPeriferica(r, it.IdxCentraleOnLine);
        return true;
    case ComandoElemento:
        if (it.IdxCentraleOnLine <= 0) return false;
        EseguiComandoElemento(r, it.IdxCentraleOnLine, it.Elemento);
        return true;
    default:
        return false;
    }
}

// Codes 73 and 74 open the channel first and then share the Preset call, where the sign tells them
// apart: with parametro 4, code 73 passes 4 (a preset) and 74 passes -4 (playback). An unknown
// camera position does nothing.
void EseguiComandoTelecamera(int r, int idxCamera, int canale, int parametro) {
    const actuators::RecordCamera* c = actuators::Camera(idxCamera);
    if (!c) return;
    ServiziEsecutori& s = *correnti;
    switch (r) {
    case 71:
        s.ApriCanale(idxCamera, canale);
        break;
    case 72:
        s.ChiudiCanale(idxCamera, canale);
        break;
    case 73:
        s.ApriCanale(idxCamera, canale);
        s.Preset(idxCamera, canale, parametro);
        break;
    case 74:
        s.ApriCanale(idxCamera, canale);
        // Only the first camera component plays back recorded video.
        if (c->TipoCamera == 0) s.Preset(idxCamera, canale, -parametro);
        break;
    default:
        break;
    }
}

void EseguiComandoPeriferica(int r, int key) {
    if (!panelcomm::IsKeyValida(key)) return;
    // Handled ahead of the table because it is not one command code with a number: a service of
    // its own does the work for the whole key.
    if (r == 1045) {
        correnti->IncludiElementiEsclusi(key);
        return;
    }
    const bool zentar = events::IsKeyZentar(key);
    // Each case fills `k`, and the default returns, so an unlisted code never queues the empty
    // command 0. Example: 1000 queues 3 unwatched on a Zentar key, and 1 with its answer watched
    // on the others.
    Codice k;
    switch (r) {
    case 1000:
        k = zentar ? Codice{3} : Codice{1, 0, true};
        break;
    case 1001:
        k = zentar ? Codice{1} : Codice{2, 0, true};
        break;
    case 1002:
        k = zentar ? Codice{2} : Codice{3, 0, true};
        break;
    case 1003:
        k = {4, 0, true};
        break;
    case 1004:
        k = {71};
        break;
    case 1006:
        k = {7, 0, true};
        break;
    case 1033:
        k = {11, 1};
        break;
    case 1034:
        k = {11, 2};
        break;
    case 1041:
        k = {12};
        break;
    case 1042:
        // The Zentar test comes first and wins: only a key that is not Zentar and is of type 12
        // gets 81, the rest get 13. Case 1093 follows the same pattern with 63 and 5.
        k = {!zentar && events::IsKeyTipo12(key) ? 81 : 13};
        break;
    case 1091:
        k = {7};
        break;
    case 1092:
        k = {6};
        break;
    case 1093:
        k = {!zentar && events::IsKeyVendrasol(key) ? 63 : 5};
        break;
    case 1094:
        k = {4};
        break;
    case 1131:
        k = {54};
        break;
    default:
        return;
    }
    // The watch gets the code really queued, not the action code: 1002 on a key that is not Zentar
    // queues 3 and then watches for the answer to 3.
    Accoda(key, k.comando, k.numero);
    if (k.sorvegliato) panelcomm::SorvegliaRispostaComando(key, k.comando);
}

void EseguiComandoElemento(int r, int key, const panels::IndirizzoElemento& a) {
    if (!panelcomm::IsKeyValida(key)) return;
    int tipo = 0, n = 0;
    // The kind and the number come out of the element's code string, so a code that cannot be read
    // leaves nothing to address; it is logged and nothing is queued.
    if (!panelcomm::LeggiCodiceElemento(a.Codice, tipo, n)) {
        core::LogErrore(
            0, QStringLiteral("EseguiComandoElemento: command %1 on key %2: no element").arg(r).arg(key));
        return;
    }
    // Two further fields of the same code, for commands that want a part of the address instead of
    // the whole number `n`. A field without a value counts as 0.
    const int p = platform::LeggiCampo(a.Codice, 2, 3).value_or(0);
    const int q = platform::LeggiCampo(a.Codice, 4, 3).value_or(0);
    const bool zentar = events::IsKeyZentar(key);
    const bool tarvesco = events::IsKeyTarvesco(key);
    ServiziEsecutori& s = *correnti;
    // Action and kind are joined into one number, which works because the kinds stay below 100:
    // action 15 on kind 9 gives 1509, on kind 19 gives 1519. Combinations with no case are ignored
    // without a log entry.
    switch (r * 100 + tipo) {
    case 1501:
        return Accoda(key, 56, n);
    case 1502:
        return Accoda(key, 53, n);
    case 1503:
        return Accoda(key, 51, p);
    case 1504:
        return Accoda(key, 52, p);
    case 1507:
    case 1508:
        return Accoda(key, 16, n);
    case 1509:
        // Zentar numbers sensors from 0 on the line, so sensor 5 is sent as 4. Vendrasol, Tarvesco
        // and type 12 keys get nothing from this action; the remaining ones get a timed exclusion
        // of `q`.
        if (zentar) return Accoda(key, 8, n - 1);
        if (!events::IsKeyVendrasol(key) && !tarvesco && !events::IsKeyTipo12(key))
            s.AccodaEsclusioneTemporizzata(key, q, true, operators::OperatoreCorrente.CodOperatore,
                                           links::GetOrigineComando(key));
        return;
    case 1519:
        return Accoda(key, 69, n);
    case 1601:
        return Accoda(key, 61, n);
    case 1602:
        return Accoda(key, 60, n);
    case 1603:
        return Accoda(key, 57, p);
    case 1604:
        return Accoda(key, 59, p);
    case 1607:
    case 1608:
        return Accoda(key, 17, n);
    case 1609:
        if (zentar) Accoda(key, 9, n - 1);
        return;
    case 1619:
        return Accoda(key, 68, n);
    case 3001:
        return Accoda(key, 62, n);
    case 3003:
        return Accoda(key, 64, p);
    case 3005:
        return Accoda(key, zentar ? 10 : 31, n);
    // Queues the commands of 1501 and 1601 one after the other, 56 and then 61. The order of the
    // calls matters, since the queue keeps it.
    case 3101:
        Accoda(key, 56, n, false);
        return Accoda(key, 61, n);
    case 3105:
        return Accoda(key, zentar ? 11 : 32, n);
    // Uses the on and off codes of 3005 and 3105. The delay before the off command depends on the
    // family: 8000 ms on Zentar, 5000 ms elsewhere.
    case 3205:
        s.AccodaImpulso(key, zentar ? 10 : 31, zentar ? 11 : 32, n, operators::OperatoreCorrente.CodOperatore,
                        links::GetOrigineComando(key), zentar ? 8000 : 5000);
        return;
    case 3502:
        return s.ResetElemento(key, a);
    case 3507:
        return s.RichiediValoreElemento(key, a);
    case 3602:
        return Accoda(key, 55, n);
    case 3609:
        if (tarvesco) Accoda(key, 27, n);
        return;
    // The same pairing as 3101 for a whole zone: 69 as in 1519, then 68 as in 1619.
    case 3702:
        Accoda(key, 69, n, false);
        return Accoda(key, 68, n);
    case 3709:
        if (tarvesco) Accoda(key, 26, n);
        return;
    case 3804:
        return Accoda(key, 58, p);
    default:
        return;
    }
}

// ---- services -----------------------------------------------------------------------------------

void ServiziEsecutori::NuovoComandoInCoda(int key, int comando, int numero, bool registra,
                                          const QString& operatore, int origine) {
    events::NuovoComandoInCoda(key, comando, numero, registra, operatore, origine);
}
void ServiziEsecutori::AccodaImpulso(int key, int acceso, int spento, int numero, const QString& operatore,
                                     int origine, int ritardoMs) {
    // The `true` is the registration flag, which this service does not take as a parameter: a
    // pulse is queued as registered in every case.
    events::AccodaImpulso(key, acceso, spento, numero, true, operatore, origine, ritardoMs);
}
void ServiziEsecutori::AccodaEsclusioneTemporizzata(int key, int zona, bool registra,
                                                    const QString& operatore, int origine) {
    events::AccodaEsclusioneTemporizzata(key, zona, registra, operatore, origine);
}
void ServiziEsecutori::IncludiElementiEsclusi(int key) {
    panelcomm::IncludiElementiEsclusi(key);
}
void ServiziEsecutori::ResetElemento(int key, const panels::IndirizzoElemento& a) {
    panelcomm::ResetElemento(key, a);
}
void ServiziEsecutori::RichiediValoreElemento(int key, const panels::IndirizzoElemento& a) {
    panelcomm::RichiediValoreElemento(key, a);
}
bool ServiziEsecutori::ComandaRelay(int card, int relay, bool accendi) {
    return actuators::ComandaRelay(card, relay, accendi);
}
bool ServiziEsecutori::InviaComandoTape(int pos, int numero) {
    return actuators::InviaComandoTape(pos, numero);
}
bool ServiziEsecutori::EseguiCmdShell(int pos) {
    return actuators::EseguiCmdShell(pos);
}
bool ServiziEsecutori::ApriCanale(int server, int canale) {
    return actuators::ApriCanaleTelecamera(server, canale, 1);
}
bool ServiziEsecutori::ChiudiCanale(int server, int canale) {
    return actuators::ChiudiCanaleTelecamera(server, canale);
}
// The record is needed first because it decides which viewer component serves the camera. That
// component answers 0 for success, turned here into true.
bool ServiziEsecutori::Preset(int server, int canale, int valore) {
    const actuators::RecordCamera* c = actuators::Camera(server);
    if (!c) return false;
    return platform::visoreTelecamere(actuators::VisoreDi(*c))
               .Preset(actuators::ChiaveCamera(server), canale, valore) == 0;
}

// Only the pointer is kept. The caller owns the object and has to install another one, or nullptr,
// before destroying it.
void ImpostaServiziEsecutori(ServiziEsecutori* s) {
    correnti = s ? s : &predefiniti;
}

} // namespace commands
