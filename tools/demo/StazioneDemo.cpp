/*
 * Makes a complete demo station in a folder, or fills in what an existing one lacks, and reports
 * changes, warnings and problems in EsitoDemo. PreparaStazioneDemo runs the steps in a fixed
 * order: create the folder, load it, add panels, serial line, sounds and settings, reload, then
 * make maps, simulator lines, actuators, macro and operators from the reloaded data. The steps
 * work on the program's global lists (links::Links, panels::ListaPeriferiche and others) and look
 * at what is there before adding, so a second run repeats little. A marker file stays in a new
 * folder until a run ends without problems; a run that finds it starts again from an empty folder.
 */
#include "StazioneDemo.h"
#include "MappaDemo.h"

#include "actuators/CmdShell.h"
#include "actuators/DatabaseRelay.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "app/CartellaStazione.h"
#include "commands/CatalogoComandi.h"
#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "events/OraeData.h"
#include "events/SchemiEventi.h"
#include "links/DatabaseLinks.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/IconeMappe.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/FileDatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/Dialogs.h"
#include "platform/LanguageTexts.h"
#include "platform/Settings.h"
#include "platform/ToniWav.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DatabaseStazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace demo {
namespace {

// Numero is the index into the panel's Settori, where entry 0 is kept for the panel itself.
struct SettoreDemo {
    int Numero;
    const char* Descrizione;
};

// Numero is both the index into the panel's Sensori and the zone number given to the simulator.
struct SensoreDemo {
    int Numero;
    int Settore;
    const char* Descrizione;
};

struct PannelloDemo {
    // PreparaLinks uses the code directly as slot index, so it must lie between 1 and
    // links::NumSlotRvx.
    int Codice; // also its slot on the line
    int Tipo;
    const char* Descrizione;
    const char* Breve;
    const char* Locazione;
    const char* CodiceUso; // of the panel and of each of its sectors
    std::vector<SettoreDemo> Settori;
    std::vector<SensoreDemo> Sensori;
};

// The sensor types the demo's sensors use, named in the station's sensor-type catalogue so the
// lists and the panel data sheet show what each sensor is.
struct TipoDemo {
    int Tipo;
    const char* Nome;
};
// The numbers have to match what TipoSensoreDemo returns, or a sensor would carry a type without a
// name.
constexpr TipoDemo TipiSensoreDemo[] = {{1, "Magnetic contact"}, {2, "PIR detector"}, {3, "Panic button"}};

// Goes by the words of the description: "Stairs PIR" gives 2, "Till panic button" gives 3, "Side
// door" falls through to 1. A new sensor whose description has neither word therefore counts as a
// contact.
int TipoSensoreDemo(const QString& descrizione) {
    if (descrizione.contains(QLatin1String("PIR"))) return 2;
    if (descrizione.contains(QLatin1String("panic"), Qt::CaseInsensitive)) return 3;
    return 1; // doors, windows and the roof hatch
}

// Types 1 and 2 have sectors (the simulator's areas), type 2 three-digit zones, type 0 neither.
// A panel without sectors is polled with sector 0's code, which loading a panel leaves at "1111"
// whatever its coduso says: the type 0 panel carries that code so it answers either way.
const std::vector<PannelloDemo>& PannelliDemo() {
    // A panel added here also needs a room in Stanze of MappaDemo.cpp, or it gets no icon on the
    // main map. AllarmeMagazzino and PreparaMacro name panels 1 and 2 by number, so those two
    // codes should not change.
    static const std::vector<PannelloDemo> pannelli{
        {1,
         1,
         "Warehouse",
         "WAREHSE",
         "Via dei Mulini 4",
         "2580",
         {{1, "Ground floor"}, {2, "First floor"}},
         {{1, 1, "Loading bay door"},
          {2, 1, "Ground floor PIR"},
          {3, 1, "Office window"},
          {4, 1, "Side door"},
          {5, 2, "Stairs PIR"},
          {6, 2, "Stock room PIR"},
          {7, 2, "Roof hatch"},
          {8, 2, "First floor window"}}},
        {2,
         2,
         "Offices",
         "OFFICES",
         "Corso Italia 18",
         "3691",
         {{1, "Offices"}},
         {{1, 1, "Main entrance"},
          {2, 1, "Reception PIR"},
          {3, 1, "Corridor PIR"},
          {4, 1, "Meeting room PIR"},
          {5, 1, "Server room door"},
          {6, 1, "Back door"}}},
        {3,
         0,
         "Shop",
         "SHOP",
         "Piazza Garibaldi 2",
         "1111",
         {},
         {{1, 1, "Shop door"},
          {2, 1, "Shop window"},
          {3, 1, "Sales floor PIR"},
          {4, 1, "Till panic button"}}},
    };
    return pannelli;
}

// Dialogs on the console: the routines' messages reach the user, questions get "no".
class DialoghiConsole : public platform::Dialoghi {
public:
    // The object is the program's dialog handler for as long as it lives, and it writes into
    // esito_, so the result must outlive it.
    explicit DialoghiConsole(EsitoDemo& esito) : esito_(esito) { platform::ImpostaDialoghi(this); }
    ~DialoghiConsole() override { platform::ImpostaDialoghi(nullptr); }
    // An error goes to Problemi, which makes the whole run fail and keeps the marker file; other
    // messages are only warnings. simplified() folds line breaks, so each message is one line of
    // output.
    void Messaggio(const QString& testo, const QString&, platform::IconaMessaggio i) override {
        (i == platform::IconaMessaggio::Errore ? esito_.Problemi : esito_.Avvisi) << testo.simplified();
    }
    bool Conferma(const QString& testo, const QString&) override {
        esito_.Avvisi << testo.simplified() + QStringLiteral(" (answered no)");
        return false;
    }
    std::optional<QString> Input(const QString& prompt, const QString&, const QString&) override {
        esito_.Avvisi << prompt.simplified() + QStringLiteral(" (cancelled)");
        return std::nullopt;
    }
    void Beep() override {}

private:
    EsitoDemo& esito_;
};

int ServerProprio() {
    return links::WksLocale.IdWKS;
}

// The first line of type RVX that is not marked as deleted, or null. The pointer leads into
// links::Links.Seriali, so it must be asked for again after the links are reloaded or a line is
// added.
links::RecordSeriale* PrimaLineaRvx() {
    for (int i = 1; i <= links::Links.NumSeriali && i < links::Links.Seriali.size(); ++i) {
        links::RecordSeriale& s = links::Links.Seriali[i];
        if (!s.Cancellata && links::ParseTipoLink(s.Tipo) == links::TipoLink::RVX) return &s;
    }
    return nullptr;
}

void CaricaPeriferiche() {
    // Emptied first because Carica runs a second time in the same process once something was
    // changed.
    panels::ResetGlobaliPeriferiche();
    const int servId = ServerProprio();
    panels::LoadPerifericheServer(servId, panels::DbPerifericheServer(servId, core::PathDati, true),
                                  core::PathDati);
}

void Carica() {
    // The links come first: the panels are loaded for the workstation number that ServerProprio
    // takes from links::WksLocale.
    links::LoadLinks();
    CaricaPeriferiche();
}

// A new panel as the settings window registers it: sector 0 takes the panel's own data.
panels::RecordPeriferica NuovoPannello(const PannelloDemo& d) {
    panels::RecordPeriferica p;
    panels::clearperiferica(ServerProprio(), d.Codice, p);
    p.descrizione = QLatin1String(d.Descrizione);
    p.breve = QLatin1String(d.Breve);
    p.locazione = QLatin1String(d.Locazione);
    p.coduso = QLatin1String(d.CodiceUso);
    // The type has to be in place before the call below sizes the panel, and before HaSettori is
    // asked further down.
    p.tipo = d.Tipo;
    panels::DimensionaPeriferica(p);
    p.NumSlot = panels::NumSlotTipo(d.Tipo);
    for (const SettoreDemo& s : d.Settori) {
        panels::RecordSettore& settore = p.Settori[s.Numero];
        settore.Descrizione = QLatin1String(s.Descrizione);
        settore.CodiceUso = QLatin1String(d.CodiceUso);
        settore.Attivo = true;
    }
    panels::RecordSettore& zero = p.Settori[0];
    zero.Descrizione = p.descrizione;
    zero.CodiceUso = p.coduso;
    // Only a panel without sectors works through sector 0. So it is on for the shop (type 0) and
    // off for the warehouse and the offices, whose own sectors were turned on above.
    zero.Attivo = !panels::HaSettori(p.tipo);
    zero.NoteSett = p.note;
    zero.MappaTop = p.MappaTop;
    zero.MappaLeft = p.MappaLeft;
    for (const SensoreDemo& s : d.Sensori) {
        // NewSensore prepares the entry, so it runs before the fields are filled in.
        panels::NewSensore(s.Numero, p);
        panels::RecordSensore& sensore = p.Sensori[s.Numero];
        sensore.NumSensore = s.Numero;
        sensore.Descrizione = QLatin1String(s.Descrizione);
        sensore.NTipo = TipoSensoreDemo(sensore.Descrizione);
        sensore.Settore = s.Settore;
        // Its alarms wait for the operator's acknowledgement, with what to do.
        sensore.RichiestoAck = true;
        // TestiSempliciStazioneTest replaces this text for sensor 3 of panel 1 and looks for it in
        // the acknowledgement window.
        sensore.Azione1 = QStringLiteral("Call the keyholder");
        sensore.Azione2 = QStringLiteral("Send the patrol if nobody answers");
    }
    p.UltimaModifica = events::GetDataOraCorrente();
    return p;
}

// Whether Modifica.mdb holds the change stamp of the panel: a run stopped between the panel's row
// and its stamp leaves the panel without one.
bool HaStampa(const panels::RecordPeriferica& p) {
    // Becomes true only when the query opened and found a row; a table that cannot be read counts
    // as no stamp, and CompletaStampa then writes one.
    bool trovata = false;
    platform::dao::LeggiDatabase(
        platform::dao::PercorsoDatabase(p.PathDB, QStringLiteral("Modifica.mdb")),
        [&](platform::dao::Database& db) {
            platform::dao::Recordset rs = db.OpenRecordset(
                QStringLiteral("SELECT * FROM Periferiche WHERE ServId=? AND codPeriferica=?"),
                platform::dao::RecordsetType::Snapshot, {p.ServId, p.CodPeriferica});
            trovata = rs.IsOpen() && rs.RecordCount() > 0;
            rs.Close();
            return db.LastError();
        });
    return trovata;
}

// Repairs a panel that is already stored, without touching the panel's own data. Nothing happens
// when the panel is not in the loaded list or already has its stamp.
void CompletaStampa(const PannelloDemo& d, EsitoDemo& esito) {
    for (int i = 1; i <= panels::NumPeriferiche && i < panels::ListaPeriferiche.size(); ++i) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[i];
        if (p.ServId != ServerProprio() || p.CodPeriferica != d.Codice || HaStampa(p)) continue;
        panels::SaveModificaPeriferica(p, true);
        esito.Modifiche << QStringLiteral("change stamp of panel %1 written").arg(d.Codice);
    }
}

void AggiungiPannelli(EsitoDemo& esito) {
    for (const PannelloDemo& d : PannelliDemo()) {
        // A stored panel is left as it is, even if its name or sensors now differ from
        // PannelliDemo: changes made by the user survive another run.
        if (panels::EsistePeriferica(ServerProprio(), d.Codice)) {
            CompletaStampa(d, esito);
            continue;
        }
        panels::RecordPeriferica p = NuovoPannello(d);
        panels::SavePeriferica(p);
        esito.Modifiche
            << QStringLiteral("panel %1 \"%2\" (type %3) added").arg(d.Codice).arg(p.descrizione).arg(d.Tipo);
    }
}

int IdSerialeLibero() {
    for (int id = 1; id <= links::MaxIdSeriale; ++id) {
        bool usato = false;
        for (int i = 1; i <= links::Links.NumSeriali && i < links::Links.Seriali.size(); ++i)
            usato = usato || links::Links.Seriali[i].IdSeriale == id;
        if (!usato) return id;
    }
    return 0;
}

// Looks at the whole line, not only at the slot with the panel's number, so a panel the user moved
// to another slot is not put on the line twice.
bool SuUnoSlot(const links::RecordSeriale& linea, int codice) {
    for (int j = 1; j <= linea.NumSlot && j < linea.Slot.size(); ++j)
        if (linea.Slot[j].CodPeriferica == codice) return true;
    return false;
}

// The workstation's name, and the RVX line on port 1 at 9600,n,8,1 with the demo panels in their
// slots; saved when changed.
void PreparaLinks(EsitoDemo& esito) {
    bool cambiata = false;
    if (links::WksLocale.Descrizione.trimmed().isEmpty()) {
        links::WksLocale.Descrizione = QStringLiteral("Demo station");
        esito.Modifiche << QStringLiteral("workstation named \"%1\"").arg(links::WksLocale.Descrizione);
        cambiata = true;
    }
    links::RecordSeriale* linea = PrimaLineaRvx();
    if (!linea) {
        const int id = IdSerialeLibero();
        if (id == 0) {
            esito.Problemi << QStringLiteral("every serial line number is taken: no RVX line can be added");
            return;
        }
        links::RecordSeriale s;
        // Defaults first, then the demo's values over them.
        links::InitSeriale(s);
        s.IdSeriale = id;
        s.Tipo = QStringLiteral("RVX");
        s.Descrizione = QStringLiteral("Demo panels");
        s.Porta = 1;
        s.Baude = QStringLiteral("9600");
        s.Parita = QStringLiteral("N");
        s.DataBit = QStringLiteral("8");
        s.StopBit = QStringLiteral("1");
        // The slots must exist and carry this line's number before the line is copied into the
        // list; the loop below sets up each one in turn, so the callback has nothing to do.
        links::DimensionaVoci(s.Slot, s.NumSlot, links::NumSlotRvx, [](links::RecordPerifericaSeriale&) {});
        for (int j = 1; j <= links::NumSlotRvx; ++j)
            links::InitPerifericaSeriale(s.Slot[j], s.IdSeriale, j);
        // The pointer is taken from the list after the line was added, since s is only a local
        // copy and the loop below has to write into the stored one.
        linea = &links::Links.Seriali[links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, s)];
        esito.Modifiche << QStringLiteral("RVX line %1 on port %2 at 9600,n,8,1 added").arg(id).arg(s.Porta);
        cambiata = true;
    }
    for (const PannelloDemo& d : PannelliDemo()) {
        // Passes over a panel that is already on the line or whose code is beyond its slots. The
        // last test guards the index used next, in case the array is shorter than NumSlot says.
        if (SuUnoSlot(*linea, d.Codice) || d.Codice > linea->NumSlot || d.Codice >= linea->Slot.size())
            continue;
        links::RecordPerifericaSeriale& slot = linea->Slot[d.Codice];
        // Someone else's panel keeps the slot. This is a warning and not a problem, so the run can
        // still end well with one demo panel off the line.
        if (slot.CodPeriferica > 0) {
            esito.Avvisi << QStringLiteral(
                                "slot %1 of the RVX line holds panel %2: demo panel %3 is not on the line")
                                .arg(d.Codice)
                                .arg(slot.CodPeriferica)
                                .arg(d.Codice);
            continue;
        }
        slot.CodPeriferica = d.Codice;
        slot.IdSeriale = linea->IdSeriale;
        slot.IdScheda = d.Codice;
        esito.Modifiche << QStringLiteral("panel %1 put in slot %1 of the RVX line").arg(d.Codice);
        cambiata = true;
    }
    // PreparaAttuatori adds a shell command for the warehouse alarm, which depends on this switch.
    if (!links::ComandiShellAttivati) {
        links::ComandiShellAttivati = true;
        esito.Modifiche << QStringLiteral("shell commands turned on");
        cambiata = true;
    }
    // Saved once for all the changes above, and not at all when the links were already right.
    if (cambiata) links::SaveLinks();
}

// The four code bytes the station sends (GetCodiceAccessoCentrale), as the simulator's digits.
QString CodiceFrame(const QString& codiceUso) {
    // Short codes are filled with zeros on the left, so "25" becomes "0025"; of a longer one only
    // the first four characters count. A character for which LeggiCampo gives nothing becomes 0 as
    // well, so the result is four characters long whatever was stored.
    const QString testo = codiceUso.rightJustified(4, QLatin1Char('0'));
    QString cifre;
    for (int i = 0; i < 4; ++i)
        cifre += platform::LeggiCampo(testo, i, 1) ? testo[i] : QLatin1Char('0');
    return cifre;
}

// "1-4,7"
QString TestoElenco(const QList<int>& numeri) {
    // Joins runs of consecutive numbers, so the list must be in ascending order. For 1, 2, 3, 4, 7
    // the inner loop moves j from 1 to 4 and adds "1-4", then 7 stands alone. Two neighbours also
    // make a run ("5-6"), and an empty list gives an empty text.
    QStringList parti;
    for (int i = 0; i < numeri.size();) {
        int j = i;
        while (j + 1 < numeri.size() && numeri[j + 1] == numeri[j] + 1)
            ++j;
        parti << (j == i ? QString::number(numeri[i])
                         : QStringLiteral("%1-%2").arg(numeri[i]).arg(numeri[j]));
        i = j + 1;
    }
    return parti.join(QLatin1Char(','));
}

// RigheSimulatore leaves out sectors above this number and notes each one.
constexpr int MaxAreeSimulatore = 8;

QString TestoConfig(const QStringList& righe) {
    QString t = QStringLiteral(
        "# The panels of the demo station's RVX line, for corvel-simpanel --config.\n"
        "# Written by corvel-demo from the station's panel database: run it again after changing\n"
        "# the panels. It holds the access codes: keep it readable by its owner only.\n");
    for (const QString& r : righe)
        t += r + QLatin1Char('\n');
    return t;
}

// True when neither group nor others have any right on the file.
bool SoloProprietario(const QString& percorso) {
    const QFileDevice::Permissions altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                           QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(QFile::permissions(percorso) & altri);
}

constexpr QFileDevice::Permissions PermessiProprietario =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;

// Serves both the simulator's configuration and the operators' password file, as each holds codes.
// A file that already has this content is not written again, only its permissions are put right,
// so a second run without changes reports none.
void ScriviConfig(const QString& percorso, const QString& testo, EsitoDemo& esito) {
    const QByteArray contenuto = testo.toUtf8();
    QFile esistente(percorso);
    if (esistente.open(QIODevice::ReadOnly) && esistente.readAll() == contenuto) {
        esistente.close();
        if (!SoloProprietario(percorso)) {
            if (QFile::setPermissions(percorso, PermessiProprietario))
                esito.Modifiche << percorso + QStringLiteral(" made readable by its owner only");
            else
                esito.Problemi << QStringLiteral("cannot make %1 readable by its owner only").arg(percorso);
        }
        return;
    }
    esistente.close();
    // QSaveFile writes to a temporary file and puts it in place at commit: when a step fails, the
    // old file stays whole. The order of the tests matters, because each runs only if the one
    // before succeeded.
    QSaveFile f(percorso);
    // Owner-only before the codes are written into it.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(PermessiProprietario) ||
        f.write(contenuto) != contenuto.size() || !f.commit()) {
        esito.Problemi << QStringLiteral("cannot write %1: %2").arg(percorso, f.errorString());
        return;
    }
    esito.Modifiche << percorso + QStringLiteral(" written");
}

// Two operators with passwords of their own, made once: nothing in the program knows them. They
// are written to the owner-only file NomePassword, so whoever made the folder can log in.
struct OperatoreDemo {
    const char* Codice;
    const char* Cognome;
    const char* Nome;
    bool Supervisore;
};
constexpr OperatoreDemo OperatoriDemo[] = {{"0001", "Supervisor", "Demo", true},
                                           {"0002", "Operator", "Shift", false}};

QString NuovaPassword() {
    // Letters and digits that are easily confused (i, l, o, 0, 1) are left out. sizeof counts the
    // closing zero byte of the string, so one is taken off: 31 characters, indexes 0 to 30.
    static const char alfabeto[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString p;
    for (int i = 0; i < 8; ++i)
        p += QLatin1Char(alfabeto[QRandomGenerator::system()->bounded(int(sizeof alfabeto) - 1)]);
    return p;
}

void AggiungiOperatori(const QString& base, EsitoDemo& esito) {
    // A single existing operator is enough to stop here. The password file is then left alone too,
    // since passwords made now would not match the stored ones.
    operators::LoadListaOperatori();
    if (!operators::ListaOperatori.isEmpty()) return;
    QString righe =
        QStringLiteral("# Demo operators: code, password. Log in with them at the station's start.\n");
    for (const OperatoreDemo& d : OperatoriDemo) {
        // SaveOperatore takes the record from this global, so both operators pass through it.
        // InitOperatore clears it each time; without that the second operator would start from the
        // first one's data.
        operators::RecordOperatore& op = operators::OperatoreInModifica;
        operators::InitOperatore(op);
        op.CodOperatore = QString::fromLatin1(d.Codice);
        op.Cognome = QString::fromLatin1(d.Cognome);
        op.Nome = QString::fromLatin1(d.Nome);
        op.Password = NuovaPassword();
        // Four characters of code, a blank, then the password: StazioneInProcesso reads the line
        // back by these positions, with left(4) and mid(5).
        righe += op.CodOperatore + QLatin1Char(' ') + op.Password + QLatin1Char('\n');
        if (!d.Supervisore) {
            // A shift operator: no administration, panels, links or exit; disarming asks the password.
            for (int n : {0, 1, 5, 8, 11, 19})
                op.Accessi[static_cast<size_t>(n)] = 0;
            op.SoloConPassword[1] = -1;
        }
        // Set again for each operator, so that both are stored as new ones.
        operators::NuovoOperatore = true;
        // A failure ends the step before the password file is written, and the problem makes the
        // run fail.
        if (!operators::SaveOperatore()) {
            esito.Problemi << QStringLiteral("cannot store operator %1 in operator.mdb").arg(op.CodOperatore);
            return;
        }
    }
    ScriviConfig(base + QLatin1String(NomePassword), righe, esito);
    esito.Modifiche << QStringLiteral("operators 0001 and 0002 added; their passwords are in ") +
                           NomePassword;
}

// Ties the line's port to the link the simulator offers: port 1 becomes the key serial/COM1 with
// the path of NomeLink in the station's folder. Another value found there is replaced.
void ImpostaPorta(int porta, EsitoDemo& esito) {
    const QString chiave = QStringLiteral("serial/COM%1").arg(porta);
    const QString valore = QDir::cleanPath(core::PathBase + QLatin1String(NomeLink));
    if (platform::Settings::Value(chiave).toString() == valore) return;
    platform::Settings::SetValue(chiave, valore);
    // SetValue's outcome is checked by reading the key back.
    if (platform::Settings::Value(chiave).toString() != valore)
        esito.Problemi << QStringLiteral("cannot set %1 in %2").arg(chiave, platform::Settings::File());
    else
        esito.Modifiche << QStringLiteral("corvel.ini: %1=%2").arg(chiave, valore);
}

constexpr const char* CartellaSuoni = "suoni";

// The default sounds in the station's sounds folder, in the first free slots of suoni.MDB.
void PreparaSuoni(const QString& base, EsitoDemo& esito) {
    // Receives only the files written by this run, so sounds already there are not reported as
    // changes.
    QStringList scritti;
    if (!platform::ScriviSuoniPredefiniti(base + QLatin1String(CartellaSuoni), &scritti))
        esito.Problemi
            << QStringLiteral("cannot write the sounds into %1%2").arg(base, QLatin1String(CartellaSuoni));
    for (const QString& f : scritti)
        esito.Modifiche << f + QStringLiteral(" written");
    platform::dao::Database db = platform::dao::Database::Open(base + QStringLiteral("suoni.MDB"), false);
    if (!db.IsOpen()) {
        esito.Problemi << QStringLiteral("cannot open %1suoni.MDB").arg(base);
        return;
    }
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("Suoni"), platform::dao::RecordsetType::Dynaset);
    int slot = 0;
    // Row and sound advance together: row 1 is for the first default sound, row 2 for the second,
    // until either runs out. The continue below still passes through MoveNext and ++slot, so a
    // taken row uses up its sound, which is not moved to a later row.
    for (bool ok = rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst();
         ok && !rs.Eof() && slot < platform::SuoniPredefiniti().size(); ok = rs.MoveNext(), ++slot) {
        const platform::SuonoPredefinito& s = platform::SuoniPredefiniti()[slot];
        // The path is relative to the station's folder, so it stays right when the folder is
        // moved.
        const QString file = QLatin1String(CartellaSuoni) + QLatin1Char('/') + QLatin1String(s.File);
        if (!rs.Field(QStringLiteral("FileSuono")).toString().trimmed().isEmpty()) continue;
        if (rs.Edit() && rs.SetField(QStringLiteral("DescrSuono"), QLatin1String(s.Descrizione)) &&
            rs.SetField(QStringLiteral("FileSuono"), file) && rs.SetField(QStringLiteral("TipoSuono"), 0) &&
            rs.Update())
            esito.Modifiche << QStringLiteral("sound slot %1: %2").arg(slot + 1).arg(file);
        else
            esito.Problemi << QStringLiteral("cannot set sound slot %1 in suoni.MDB").arg(slot + 1);
    }
    rs.Close();
    db.Close();
}

// Names the demo's sensor types in cfgico.mdb (icon set 2, no picture file: the default picture).
// A type the installer has already named keeps its name.
void NominaTipiSensore(EsitoDemo& esito) {
    platform::dao::Database db =
        platform::dao::Database::Open(core::PathDati + QStringLiteral("cfgico.mdb"), false);
    // If the database did not open, an empty Recordset takes its place and the one test below
    // covers both failures.
    platform::dao::Recordset rs =
        db.IsOpen() ? db.OpenRecordset(QStringLiteral("icone"), platform::dao::RecordsetType::Dynaset)
                    : platform::dao::Recordset();
    if (!rs.IsOpen()) {
        esito.Problemi << QStringLiteral("cannot open table icone of %1cfgico.mdb").arg(core::PathDati);
        return;
    }
    const QString criterio = QStringLiteral("tipo=? AND idIcone=?");
    for (const TipoDemo& t : TipiSensoreDemo) {
        const bool trovato = !rs.Eof() && rs.FindFirst(criterio, {maps::TipoIconeSensori, t.Tipo});
        if (trovato && !rs.Field(QStringLiteral("Descrizione")).toString().trimmed().isEmpty()) continue;
        // A row without a description is edited and keeps its picture file; only a new row gets
        // the blank FileIcone. The fields are set between Edit or AddNew and Update, and the first
        // step that fails skips the rest.
        const bool ok = (trovato ? rs.Edit() : rs.AddNew()) &&
                        rs.SetField(QStringLiteral("tipo"), maps::TipoIconeSensori) &&
                        rs.SetField(QStringLiteral("idIcone"), t.Tipo) &&
                        (trovato || rs.SetField(QStringLiteral("FileIcone"), QStringLiteral("   "))) &&
                        rs.SetField(QStringLiteral("Descrizione"), QLatin1String(t.Nome)) && rs.Update();
        if (ok)
            esito.Modifiche << QStringLiteral("sensor type %1: %2").arg(t.Tipo).arg(QLatin1String(t.Nome));
        else
            esito.Problemi << QStringLiteral("cannot name sensor type %1 in cfgico.mdb").arg(t.Tipo);
    }
    rs.Close();
    db.Close();
}

// The events that need an operator come up in the reception window and sound, as on a station
// --create-station makes now (a folder made before keeps what it has); set once, so settings the
// operator changes later stay.
void PreparaFiltri(EsitoDemo& esito) {
    core::RecordFiltriEventi f;
    // The stored settings are loaded first, so those the next call does not touch are written back
    // as they were.
    core::LoadFiltri(f);
    if (!events::ImpostaFiltriNuovaStazione(f)) return;
    if (core::SetFiltri(f))
        esito.Modifiche << QStringLiteral(
            "alarm, tamper and trouble events sound and show the reception window");
    else
        esito.Problemi << QStringLiteral("cannot store the per-event settings in cfg.MDB");
}

// A zone alarm on sector 1 of the warehouse (panel 1), whatever the zone.
panels::RecordAutomatico AllarmeMagazzino() {
    // The relay, the camera, the tape and the shell command each get a copy of this trigger, so a
    // change here moves all four. It names panel 1 and sector 1 as PannelliDemo defines them.
    panels::RecordAutomatico t;
    t.TipoEvento = 12;
    t.CodPeriferica = 1;
    t.Settore = 1;
    t.PerTutteLeZone = true;
    t.AttivaSalvaFrame = true;
    return t;
}

// Puts the demo's value back on each run, also over one the user changed in the meantime; an equal
// value is neither written nor reported.
void ImpostaValore(const QString& chiave, const QString& valore, EsitoDemo& esito) {
    if (platform::Settings::Value(chiave).toString() == valore) return;
    platform::Settings::SetValue(chiave, valore);
    esito.Modifiche << QStringLiteral("corvel.ini: %1=%2").arg(chiave, valore);
}

// A simulated relay card, a camera server and a tape device, each with a point that the
// warehouse's zone alarm triggers; added once, through the routines the settings windows use.
void PreparaAttuatori(const QString& base, EsitoDemo& esito) {
    using namespace actuators;
    // Each kind of device is added only when the station has none of that kind, so one the user
    // set up keeps the demo's away.
    const int proprio = ServerProprio();
    if (NumSchedeRelay == 0) {
        // The count is raised first because positions start at 1 and SchedaRelay is asked for the
        // new one.
        const int card = ++NumSchedeRelay;
        RecordSchedaRelay& s = *SchedaRelay(card);
        s = {};
        s.IdWks = proprio;
        s.Tipo = 2;
        s.iddulvo = 1;
        s.NumRelayScheda = NumRelayTipo(s.Tipo);
        s.AddrLed = QStringLiteral("768");
        s.Irq = 5;
        // Clearing and saving the card come before the relays are filled in, so that the values
        // set below are not wiped; RegRelay then stores each relay by itself. The camera and the
        // tape follow the same order.
        ClearRelaysScheda(card);
        SaveCfgSchedeRelay();
        RecordRelay& r = s.Relays[1];
        r.abilitato = true;
        r.DisAuto = true;
        r.Descrizione = QStringLiteral("Warehouse siren");
        // Entry 0 is an unused filler: the triggers count from 1, so NumAutomatici is 1 although
        // the list has two elements.
        r.Automatici = {panels::RecordAutomatico{}, AllarmeMagazzino()};
        r.NumAutomatici = 1;
        RegRelay(card, 1);
        // PreparaMacro turns on this very relay (card 1, relay 2) as its first step.
        s.Relays[2].abilitato = true;
        s.Relays[2].Descrizione = QStringLiteral("Yard lights");
        RegRelay(card, 2);
        esito.Modifiche << QStringLiteral(
            "simulated relay card 001 (KV-4801 at 768): relay 1 follows the warehouse alarm");
    }
    if (NumCamere == 0) {
        const int server = ++NumCamere;
        RecordCamera& c = *Camera(server);
        c = {};
        c.IdWks = proprio;
        c.disponibile = true;
        c.idCamera = 1;
        c.Tipo = 3;
        c.NumCanali = NumCanaliTipo(c.Tipo);
        c.Indirizzo = QStringLiteral("http://127.0.0.1:8089/snapshot.jpg?channel={canale}");
        c.Descrizione = QStringLiteral("Warehouse");
        ClearCanaliCamera(server);
        SaveCfgCamera();
        RecordVideoCamera& v = c.Canali[1];
        v.Abilitato = true;
        v.Descrizione = QStringLiteral("Loading bay");
        v.SalvaFile = true;
        v.FileName = QStringLiteral("loading-bay.jpg");
        v.Secondi = 5;
        v.Automatici = {panels::RecordAutomatico{}, AllarmeMagazzino()};
        v.NumAutomatici = 1;
        RegVideoCamera(server, 1);
        esito.Modifiche << QStringLiteral(
            "camera server 001 on http://127.0.0.1:8089: channel 1 saves a frame on the warehouse alarm");
    }
    if (NumTape == 0) {
        const int pos = ++NumTape;
        RecordVideoTape& t = *Tape(pos);
        t = {};
        t.IdWks = proprio;
        t.idTape = 1;
        t.Tipo = 1;
        t.NumComandi = ComandiVideoTape;
        // The port that serial/COM2 stands for; its path is set at the end of this function.
        t.Porta = 2;
        t.Baude = QStringLiteral("9600");
        t.Parita = QStringLiteral("n");
        t.DataBit = QStringLiteral("8");
        t.StopBit = QStringLiteral("1");
        ClearComandiVideoTape(pos);
        SaveCfgTape();
        RecordComandoVideoTape& k = t.Comandi[1];
        k.Abilitato = true;
        k.Descrizione = QStringLiteral("Record");
        k.Comando = QStringLiteral("REC");
        k.Comando2 = QStringLiteral("CAM 1");
        k.Automatici = {panels::RecordAutomatico{}, AllarmeMagazzino()};
        k.NumAutomatici = 1;
        RegVideoTape(pos, 1);
        esito.Modifiche << QStringLiteral(
            "tape device 001 on port 2: command 1 records on the warehouse alarm");
    }
    // The shell commands have to be read before they are counted, or a second run would add
    // another.
    actuators::LoadListaTotaleCmdShell();
    if (NumCmdShell == 0) {
        // AggiungiCmdShell returns the position of the new command, and the reference is taken
        // only after the list has grown.
        const int pos = AggiungiCmdShell(NuovoIdShell());
        RecordCmdShell& c = ListaCmdShell[pos];
        c.Abilitato = true;
        c.Descrizione = QStringLiteral("Note the warehouse alarm");
        // A program with its arguments: the quoted file name reaches touch as one argument.
        c.Comando = QStringLiteral("touch \"%1\"").arg(QDir::cleanPath(base + QLatin1String(NomeFileShell)));
        c.Automatici = {panels::RecordAutomatico{}, AllarmeMagazzino()};
        c.NumAutomatici = 1;
        RegCmdShell(pos);
        esito.Modifiche << QStringLiteral("shell command %1: the warehouse alarm touches \"%2\"")
                               .arg(c.IdShell)
                               .arg(QLatin1String(NomeFileShell));
    }
    // These are set even when the devices above already existed.
    ImpostaValore(QStringLiteral("relay/driver"), QStringLiteral("simulato"), esito);
    ImpostaValore(QStringLiteral("relay/registro"), QDir::cleanPath(base + QLatin1String(NomeRegistroRelay)),
                  esito);
    ImpostaValore(QStringLiteral("serial/COM2"), QDir::cleanPath(base + QLatin1String(NomeLinkNastro)),
                  esito);
}

// A macro of the station: the yard lights on, then the warehouse's ground floor and the offices
// armed (command 1001, within both operators' rights: only disarming asks the shift operator's
// password, which a macro cannot ask for).
void PreparaMacro(EsitoDemo& esito) {
    // The catalogue is needed by the item lambda below, which looks up each command's types in it.
    commands::LoadComandi();
    commands::LoadListaTotaleMacro();
    for (int m = 1; m <= commands::NumMacro; ++m)
        if (commands::ListaMacro[m].IdWks == ServerProprio()) {
            PosaMacroDemo(commands::ListaMacro[m].IdMacro, esito.Modifiche, esito.Problemi);
            return;
        }
    using commands::RecordItemMacro;
    // Builds one step of the macro: defaults, then the command's types from the catalogue, then
    // the fields given by the caller, which win over both. A command the catalogue does not know
    // keeps the default types.
    const auto item = [](int idComando, auto&& imposta) {
        RecordItemMacro it;
        commands::InitItemMacro(it);
        it.IdComando = idComando;
        if (const commands::RecordComando* c = commands::ComandoCatalogo(idComando)) {
            it.TipoComando = c->TipoComando;
            it.TipoZona = c->TipoZona;
        }
        imposta(it);
        return it;
    };
    ++commands::NumMacro;
    commands::ListaMacro.resize(commands::NumMacro + 1);
    // The reference is taken after the resize, which may move the list in memory.
    commands::RecordMacro& m = commands::ListaMacro[commands::NumMacro];
    commands::InitMacro(m, 0);
    m.IdMacro = commands::GetNuovoIdMacro();
    m.Abilitato = -1;
    m.Descrizione = QStringLiteral("Closing round");
    // Entry 0 is a filler, as steps count from 1. The first step turns on relay 2 of card 1, the
    // yard lights of PreparaAttuatori; the other two address sector 1 of panel 1 and sector 1 of
    // panel 2.
    m.Items = {RecordItemMacro{},
               item(IdComandoRelayOn, [](RecordItemMacro& i) { i.IdDulvo = 1, i.NumRelay = 2; }),
               item(IdComando1001, [](RecordItemMacro& i) { i.CodPeriferica = 1, i.Settore = 1; }),
               item(IdComando1001, [](RecordItemMacro& i) { i.CodPeriferica = 2, i.Settore = 1; })};
    m.NumItem = 3;
    commands::SaveMacro(commands::NumMacro);
    // Reading the list back shows whether the macro was stored: this point is reached only if the
    // workstation had none, and an empty list means the save failed.
    commands::LoadListaTotaleMacro();
    if (commands::NumMacro == 0) {
        esito.Problemi << QStringLiteral("cannot store the demo macro in Macro.mdb");
        return;
    }
    esito.Modifiche << QStringLiteral(
        "macro 1 \"Closing round\": yard lights on, command 1001 on panels 1 and 2");
    // The number is taken from the reloaded list, because m referred to the list as it was before.
    // The main map must exist by now; without one no icon is added.
    PosaMacroDemo(commands::ListaMacro[commands::NumMacro].IdMacro, esito.Modifiche, esito.Problemi);
}

} // namespace

// Turns each panel on the RVX line into one line of the simulator's configuration, working from
// the loaded lists alone. A panel that cannot be played is left out with a note. Without an RVX
// line the result is empty. The notes are added to avvisi, which may be null.
QStringList RigheSimulatore(QStringList* avvisi) {
    QStringList righe, note;
    const links::RecordSeriale* linea = PrimaLineaRvx();
    for (int j = 1; linea && j <= linea->NumSlot && j < linea->Slot.size(); ++j) {
        const int codice = linea->Slot[j].CodPeriferica;
        if (codice <= 0) continue;
        const int idx = panels::IndicePeriferica(ServerProprio(), codice);
        // The slot may still name a panel that was since deleted; the upper bound guards the index
        // used next.
        if (idx <= 0 || idx >= panels::ListaPeriferiche.size()) {
            note << QStringLiteral("slot %1: panel %2 is not in the panel database").arg(j).arg(codice);
            continue;
        }
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        if (!panels::IsRuvex(p.tipo)) {
            note << QStringLiteral("slot %1: panel %2 is of type %3, not one of the maker's")
                        .arg(j)
                        .arg(codice)
                        .arg(p.tipo);
            continue;
        }
        // The station makes a key per enabled sector and polls with the first one's code.
        QList<int> aree;
        // The first enabled sector, whose code the panel is polled with; -1 while none is found.
        // It is set before the simulator's limit is looked at, so a panel with only sector 9
        // enabled has a first sector but no area, and is left out below.
        int primo = -1;
        if (panels::HaSettori(p.tipo)) {
            for (int k = 1; k <= qMin(panels::NumSettoriTipo(p.tipo), panels::MaxSettori); ++k) {
                if (!p.Settori[k].Attivo) continue;
                if (primo < 0) primo = k;
                if (k <= MaxAreeSimulatore)
                    aree << k;
                else
                    note << QStringLiteral("panel %1: sector %2 is beyond the simulator's areas")
                                .arg(codice)
                                .arg(k);
            }
        } else {
            // Without sectors the code comes from sector 0, but the simulator still needs an area
            // to play, so the panel is given area 1.
            primo = 0;
            aree << 1;
        }
        if (primo < 0 || aree.isEmpty()) {
            note
                << QStringLiteral("panel %1 has no enabled sector: the station does not poll it").arg(codice);
            continue;
        }
        const QString codiceFrame = CodiceFrame(p.Settori[primo].CodiceUso);
        for (int k : aree)
            if (CodiceFrame(p.Settori[k].CodiceUso) != codiceFrame)
                note << QStringLiteral("panel %1: sector %2 has another access code; the simulator plays one "
                                       "code a panel and ignores its commands")
                            .arg(codice)
                            .arg(k);
        // The digits of a zone number: three for the offices (type 2), two for the other demo
        // panels.
        const int cifre = panels::IsTipo2(p.tipo) ? 3 : 2;
        // Ends as the highest zone in use, and stays at 1 for a panel without sensors.
        int zone = 1;
        QMap<int, QList<int>> zoneArea;
        for (int i = 1; i <= p.NumSensori && i < p.Sensori.size(); ++i) {
            // Entries of type -1 are passed over, just as PosaStanza gives them no icon.
            if (p.Sensori[i].NTipo == -1) continue;
            zone = qMax(zone, i);
            if (aree.contains(p.Sensori[i].Settore)) zoneArea[p.Sensori[i].Settore] << i;
        }
        // Two digits cannot hold a number above 99. Zones beyond the limit are also taken out of
        // the area lists below.
        if (cifre == 2 && zone > 99) {
            note << QStringLiteral("panel %1: zones above 99 are not played").arg(codice);
            zone = 99;
        }
        // The warehouse gives slot=1 areas=1-2 zones=8 digits=2 and its code, followed by
        // area1=1-4 area2=5-8.
        QString riga = QStringLiteral("slot=%1 areas=%2 zones=%3 digits=%4 code=%5")
                           .arg(j)
                           .arg(TestoElenco(aree))
                           .arg(zone)
                           .arg(cifre)
                           .arg(codiceFrame);
        // With a single area no split is needed, so the offices and the shop end with the code.
        if (aree.size() > 1)
            for (int k : aree) {
                QList<int> z = zoneArea.value(k);
                z.erase(std::remove_if(z.begin(), z.end(), [zone](int n) { return n > zone; }), z.end());
                if (!z.isEmpty()) riga += QStringLiteral(" area%1=%2").arg(k).arg(TestoElenco(z));
            }
        righe << riga;
    }
    if (avvisi) *avvisi << note;
    return righe;
}

namespace {

// A folder that does not exist counts as empty. Hidden and system files count as content, so a
// folder holding just one of them is not taken for a new one.
bool CartellaVuota(const QString& base) {
    const QDir d(base);
    return !d.exists() || d.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// A station with nothing of its own yet, as --create-station makes it.
bool StazioneNuova() {
    // The operators are read here, but panels and links must have been loaded by Carica before, or
    // their counts mean nothing.
    operators::LoadListaOperatori();
    return panels::NumPeriferiche == 0 && links::Links.NumSeriali == 0 && operators::ListaOperatori.isEmpty();
}

// Puts the marker file in the folder, or leaves the one that is there. Since a later run empties
// any folder that has the marker, this may be called only for a folder that was empty or a station
// without anything of its own.
bool SegnaInCorso(const QString& marcatore, EsitoDemo& esito) {
    QFile f(marcatore);
    if (f.exists()) return true;
    if (f.open(QIODevice::WriteOnly) && f.write("corvel-demo is making this folder\n") > 0 && f.flush())
        return true;
    esito.Problemi << QStringLiteral("cannot write %1: %2").arg(marcatore, f.errorString());
    return false;
}

} // namespace

EsitoDemo PreparaStazioneDemo(const QString& cartella) {
    EsitoDemo esito;
    QString errore;
    // Absolute and with a closing slash, because file names are simply appended to it from here
    // on.
    const QString base = QDir(cartella).absolutePath() + QLatin1Char('/');
    // A folder this tool began making and did not finish (a kill, a failed step) is made again from
    // nothing: what it left half-made (a table with some of its rows) would read as done.
    const QString marcatore = base + QLatin1String(NomeInCorso);
    if (QFileInfo::exists(marcatore)) {
        if (!QDir(base).removeRecursively()) {
            esito.Problemi
                << QStringLiteral("%1 was left half-made by an earlier run and cannot be emptied").arg(base);
            return esito;
        }
        esito.Modifiche
            << QStringLiteral("%1 was left half-made by an earlier run: made again from nothing").arg(base);
    }
    // After the removal above the folder is gone, so this makes it again and marks it before
    // anything else is written. A folder with content of its own passes by without a marker.
    if (CartellaVuota(base) && (!QDir().mkpath(base) || !SegnaInCorso(marcatore, esito))) {
        if (esito.Problemi.isEmpty()) esito.Problemi << QStringLiteral("cannot make %1").arg(base);
        return esito;
    }
    if (!app::CreaCartellaStazione(base, &errore)) {
        esito.Problemi << errore.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return esito;
    }
    // In place before the first load, so that messages from the station's routines end up in
    // esito.
    DialoghiConsole dialoghi(esito);
    core::PathBase = base;
    core::PathDati = base + QStringLiteral("dati/");
    // The default link password and the ports come from the station's own settings.
    platform::Settings::Load(base + QStringLiteral("corvel.ini"));
    platform::TestiLingua::Istanza().Inizializza(800, base);

    Carica();
    // Stops before anything is added: writing onto lists that were not read properly could damage
    // the station.
    if (!esito.Problemi.isEmpty()) return esito;
    // A station just created but still without panels, lines and operators is marked as well, so
    // that a run broken off from here on is made again. One that has any of these is never marked.
    if (!QFileInfo::exists(marcatore) && StazioneNuova() && !SegnaInCorso(marcatore, esito)) return esito;
    if (links::WksLocale.TipoWKS == links::Terminal) {
        esito.Problemi
            << QStringLiteral("the station in %1 is a Terminal: it has no panels of its own").arg(base);
        return esito;
    }
    AggiungiPannelli(esito);
    PreparaLinks(esito);
    PreparaSuoni(base, esito);
    NominaTipiSensore(esito);
    PreparaFiltri(esito);
    // The steps after this work on the lists as read back from the databases, not as left in
    // memory by the steps before.
    if (!esito.Modifiche.isEmpty()) Carica(); // what the station will read

    // Checked against the reloaded list, so a panel whose save failed without a message is found
    // here.
    for (const PannelloDemo& d : PannelliDemo())
        if (!panels::EsistePeriferica(ServerProprio(), d.Codice))
            esito.Problemi << QStringLiteral("panel %1 is not in the panel database").arg(d.Codice);
    // Placed after the reload because the icons are laid out from panels::ListaPeriferiche.
    PreparaMappaDemo(base, esito.Modifiche, esito.Problemi);
    // Asked for only now: the reload would have left an earlier pointer without its line.
    const links::RecordSeriale* linea = PrimaLineaRvx();
    if (!linea) {
        esito.Problemi << QStringLiteral("%1 has no RVX line").arg(links::PercorsoDbLinks());
        return esito;
    }
    // Also covers panels the user added to the line, not just the demo's own.
    const QStringList righe = RigheSimulatore(&esito.Avvisi);
    if (righe.isEmpty()) esito.Problemi << QStringLiteral("no panel of the RVX line can be played");
    ScriviConfig(base + QLatin1String(NomeConfig), TestoConfig(righe), esito);
    // The port comes from the line itself, so a line the user set to another port still reaches
    // the simulator.
    ImpostaPorta(linea->Porta, esito);
    PreparaAttuatori(base, esito);
    PreparaMacro(esito);
    AggiungiOperatori(base, esito);
    // Warnings do not count, only problems do. With a problem the marker stays, if there is one,
    // and the next run starts over from an empty folder.
    esito.Ok = esito.Problemi.isEmpty();
    if (esito.Ok && QFileInfo::exists(marcatore) && !QFile::remove(marcatore)) {
        esito.Problemi << QStringLiteral("cannot remove %1").arg(marcatore);
        esito.Ok = false;
    }
    return esito;
}

} // namespace demo
