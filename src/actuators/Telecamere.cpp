/*
 * Keeps the list of camera servers with their channels, loads and saves it in VideoCamera.MDB, and
 * passes it to the three viewer components. LoadListaCamere has to run first, since it fills the
 * list; AvvioTelecamere then loads channels, triggers and map positions and defines the servers in
 * the viewers. Servers of linked stations share the list, told apart by IdWks: LoadCamereRemote
 * sends them to the viewers, and the save functions skip them. Functions here take a list
 * position, while a viewer knows a server by ChiaveCamera.
 */
#include "actuators/Telecamere.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/ScritturaAttuatori.h"
#include "commands/EsecutoriComandi.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/RicezioneConfigurazione.h"
#include "links/VistaNodi.h"
#include "maps/CollegamentoItem.h"
#include "maps/GenerazioneMappe.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "operators/TrasferimentoOperatori.h"
#include "panels/ColonneDao.h"
#include "platform/CampiFissi.h"
#include "platform/ErrorLog.h"
#include "platform/PrimoErrore.h"
#include "platform/dao/DatabaseStazione.h"
#include "platform/telecamere/VisoreTelecamere.h"

#include <algorithm>

namespace actuators {

using panels::Colonna;
using panels::ColonnaFacoltativa;
using panels::Scrivi;
using platform::PrimoErrore;
using platform::dao::DaoError;
using platform::dao::Database;
using platform::dao::Recordset;

QVector<RecordCamera> ListaCamere{RecordCamera{}};
// True once the Inizializza calls of the three viewers have returned 0. LoadCamereRemote reads it
// so that viewers already started are not initialised again.
bool TelecamereInizializzate = false;

namespace {

const QStringList AggiornaCamera = {QStringLiteral("ALTER TABLE Camera ADD COLUMN ZOLT BIT"),
                                    QStringLiteral("ALTER TABLE Camera ADD COLUMN TipoCamera SHORT")};
const QStringList AggiornaCanali = {
    QStringLiteral("ALTER TABLE VideoCameras ADD COLUMN Tipo SHORT"),
    QStringLiteral("ALTER TABLE VideoCameras ADD COLUMN AutoSalvaFile BIT"),
    QStringLiteral("ALTER TABLE VideoCameras ADD COLUMN AbilitaAutoPreset BIT"),
    QStringLiteral("ALTER TABLE VideoCameras ADD COLUMN Minuti SHORT")};

QString File() {
    return platform::dao::PercorsoDatabase(core::PathBase, QStringLiteral("VideoCamera.MDB"));
}

// Runs after a load that met a file without one of the optional columns. Each column has its own
// statement because a file may already hold some of them, and one that fails must not keep the
// others from being added.
void Aggiorna(const QStringList& istruzioni) {
    Database db = platform::dao::ApriDatabase(File(), false);
    for (const QString& sql : istruzioni)
        db.Execute(sql); // a column already there makes its statement fail, and that is all
    db.Close();
}

void Log(const QString& riga) {
    platform::ErrorLog::Write(0, 0, 0, riga);
}

platform::VisoreTelecamere& Visore(const RecordCamera& c) {
    return platform::visoreTelecamere(VisoreDi(c));
}

// Shared by the load and the save of triggers, so both use the same file, key columns and
// upgrades. The key is idCamera, which callers pass on its own, followed by the channel number,
// which they give with each point. It holds no station number, which is why triggers are handled
// for local servers only.
panels::TabellaAutomatici TabellaTrigger() {
    panels::TabellaAutomatici t;
    t.File = File();
    t.Tabella = QStringLiteral("VideoCamera");
    t.ColonnePunto = {QStringLiteral("idCamera"), QStringLiteral("NumVideoCamera")};
    t.Aggiornamenti = {QStringLiteral("ALTER TABLE VideoCamera ADD COLUMN PerTutteLeZone BIT"),
                       QStringLiteral("ALTER TABLE VideoCamera ADD COLUMN Dati TEXT (100)"),
                       QStringLiteral("ALTER TABLE VideoCamera ADD COLUMN NumSecondi SHORT"),
                       QStringLiteral("ALTER TABLE VideoCamera ADD COLUMN AttivaVideoRegistrato BIT"),
                       QStringLiteral("ALTER TABLE VideoCamera ADD COLUMN AttivaSalvaFrame BIT")};
    t.Telecamera = true;
    t.TestoErroreLoad = QStringLiteral("Error loading Automatico VideoCamera list");
    t.TestoErroreSave = QStringLiteral("Error Saving Automatico VideoCamera list");
    return t;
}

// Does nothing while there is no main window.
void Visibili(bool visibili) {
    if (core::VistaPrincipale* v = core::vistaPrincipale())
        for (const char* voce : {"VideoCameramnu", "Toolbar1:13", "Toolbar1:14"})
            v->ImpostaVoceVisibile(QLatin1String(voce), visibili);
}

// Stops at the first viewer that fails and returns its code, leaving the later ones uninitialised;
// 0 means that the three are ready. The lambda p gives 0 for a parameter beyond the end of
// Parametri, so a short list does not cause a read out of range.
int InizializzaVisori() {
    const auto p = [](int i) { return i < int(core::Parametri.size()) ? core::Parametri[size_t(i)] : 0; };
    if (const int r =
            platform::visoreTelecamere(platform::VisoreKVR).Inizializza(core::PathDati, p(17), p(18)))
        return r;
    if (const int r = platform::visoreTelecamere(platform::VisoreNewKVR).Inizializza(core::PathDati, 0, 0))
        return r;
    return platform::visoreTelecamere(platform::VisorePLUX).Inizializza(core::PathDati, p(17), p(18));
}

} // namespace

// Raising NumCamere is enough to create an entry. With the filler and two servers the list has
// size 3; after ++NumCamere gives 3, Camera(3) appends one record, marked as local and available,
// and returns it. Appending can move the list in memory, so a pointer from an earlier call must
// not be used after the list has grown.
RecordCamera* Camera(int server) {
    if (server < 1 || server > NumCamere) return nullptr;
    while (ListaCamere.size() <= server) {
        RecordCamera c;
        c.IdWks = links::WksLocale.IdWKS;
        c.disponibile = true;
        ListaCamere.append(c);
    }
    return &ListaCamere[server];
}

// The size of Canali is tested as well as NumCanali because the two are set apart: LoadListaCamere
// stores the count first and ClearCanaliCamera sizes the vector afterwards.
RecordVideoCamera* CanaleCamera(int server, int canale) {
    RecordCamera* c = Camera(server);
    if (!c || canale < 1 || canale > c->NumCanali || canale >= c->Canali.size()) return nullptr;
    return &c->Canali[canale];
}

bool IsCameraLocale(int server) {
    const RecordCamera* c = Camera(server);
    return c && c->IdWks == links::WksLocale.IdWKS;
}

// An unknown type has 0 channels, so CanaleCamera refuses every channel number of such a server
// and the loops over its channels do nothing.
int NumCanaliTipo(int tipo) {
    return tipo == 1 ? 9 : tipo == 2 ? 16 : tipo == 3 ? 4 : 0;
}

QString EtichettaTipoCamera(int tipo) {
    return tipo == 1   ? QStringLiteral("Z9")
           : tipo == 2 ? QStringLiteral("Z16")
           : tipo == 3 ? QStringLiteral("Z4")
                       : QString();
}

// A TipoCamera other than 0 and 2 falls to VisorePLUX, so a new value needs its own case here to
// reach another viewer.
int VisoreDi(const RecordCamera& c) {
    return c.TipoCamera == 0   ? platform::VisoreKVR
           : c.TipoCamera == 2 ? platform::VisoreNewKVR
                               : platform::VisorePLUX;
}

// Server 7 of station 3 has key 307. This holds only while idCamera stays within 1..99: number 101
// on station 3 would give 401, the key of server 1 on station 4. LoadListaCamere refuses such
// numbers for that reason. The result is 0 when the position names no server.
int ChiaveCamera(int server) {
    const RecordCamera* c = Camera(server);
    return c ? c->IdWks * 100 + c->idCamera : 0;
}

// Assigning a fresh record also drops the channel's triggers and map positions. The default name
// carries three digits, so channel 5 becomes "VideoCamera 005".
void ClearVideoCamera(RecordVideoCamera& v, int canale) {
    v = RecordVideoCamera{};
    v.Descrizione = QStringLiteral("VideoCamera %1").arg(canale, 3, 10, QLatin1Char('0'));
}

// Makes room for NumCanali + 1 entries, since channel numbers start at 1 and entry 0 stays unused.
// NumCanali must therefore be set before the call.
void ClearCanaliCamera(int server) {
    RecordCamera* c = Camera(server);
    if (!c) return;
    c->Canali.resize(c->NumCanali + 1);
    for (int i = 1; i <= c->NumCanali; ++i)
        ClearVideoCamera(c->Canali[i], i);
}

// The plain assignment would also replace the trigger list of d, so that list is kept aside and
// put back, brought to the size of the one in s and filled record by record through
// CopiaRecordAutomatico. The loop starts at 1 because entry 0 holds no trigger.
void CopyVideoCamera(RecordVideoCamera& d, const RecordVideoCamera& s) {
    const panels::ListaAutomatici automatici = d.Automatici;
    d = s;
    d.Automatici = automatici;
    panels::DimensionaLista(d.Automatici, s.Automatici.size());
    for (qsizetype i = 1; i < s.Automatici.size(); ++i)
        panels::CopiaRecordAutomatico(d.Automatici[i], s.Automatici[i]);
}

// Gives the caller its own copy: changing it does not alter the list. A server or channel that
// does not exist yields the cleared record with its default name, so the caller gets no error to
// test for.
RecordVideoCamera GetVideoCamera(int server, int canale) {
    RecordVideoCamera v;
    ClearVideoCamera(v, canale);
    if (const RecordVideoCamera* s = CanaleCamera(server, canale)) CopyVideoCamera(v, *s);
    return v;
}

// Turns the station and server numbers used in messages into a list position. Positions start at
// 1, so 0 is free to mean that there is no such server.
int IndiceCamera(int idWks, int idCamera) {
    for (int i = 1; i <= NumCamere; ++i)
        if (Camera(i)->IdWks == idWks && Camera(i)->idCamera == idCamera) return i;
    return 0;
}

// A local server counts whatever its disponibile flag says; the flag matters only for servers of
// linked stations.
void AggiornaCamereVisibili() {
    CamereVisibili = false;
    for (int i = 1; i <= NumCamere; ++i)
        if (IsCameraLocale(i) || Camera(i)->disponibile) CamereVisibili = true;
}

QString GetDescrCamera(int server) {
    const RecordCamera* c = Camera(server);
    if (!c) return {};
    return QStringLiteral("%1 %2 %3")
        .arg(EtichettaTipoCamera(c->Tipo), platform::CifreLeggibili(c->idCamera, 3), c->Descrizione);
}

// The list is emptied before the read, servers of linked stations included, so pointers and
// positions taken earlier no longer hold. Each row is first built in a local record and enters the
// list only when its columns were read without error and its number is in range; a bad row
// therefore leaves no half-filled entry.
void LoadListaCamere() {
    CamereVisibili = false;
    NumCamere = 0;
    ListaCamere = {RecordCamera{}};
    bool mancante = false;
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(File(), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Camera"), {}, [&mancante](const Recordset& rs, DaoError& err) {
                RecordCamera c;
                c.IdWks = links::WksLocale.IdWKS;
                c.disponibile = true;
                c.idCamera = Colonna(rs, QStringLiteral("idCamera"), err).toInt();
                c.Tipo = Colonna(rs, QStringLiteral("Tipo"), err).toInt();
                c.NumCanali = NumCanaliTipo(c.Tipo);
                // A server of unknown type stays in the list with its number and type alone; its
                // other columns are not read.
                if (c.NumCanali > 0) {
                    c.Indirizzo = Colonna(rs, QStringLiteral("Indirizzo"), err).toString();
                    c.Descrizione = Colonna(rs, QStringLiteral("Descrizione"), err).toString();
                    c.UserId = Colonna(rs, QStringLiteral("UserId"), err).toString();
                    c.Password = Colonna(rs, QStringLiteral("Password"), err).toString();
                    c.Resolution = Colonna(rs, QStringLiteral("Resolution"), err).toInt();
                    c.Twip = Colonna(rs, QStringLiteral("Twip"), err).toInt();
                    c.TipoCamera =
                        ColonnaFacoltativa(rs, QStringLiteral("TipoCamera"), err, mancante).toInt();
                    c.ZOLT = ColonnaFacoltativa(rs, QStringLiteral("ZOLT"), err, mancante).toInt() != 0;
                }
                if (err) return;
                // The components know a server by station x 100 + idCamera.
                if (c.idCamera < 1 || c.idCamera > MaxIdCamera) {
                    Log(QStringLiteral("LoadListaCamere: server %1 skipped: its number must be 1..99")
                            .arg(c.idCamera));
                    return;
                }
                // The count has to rise first, because Camera(i) returns nullptr beyond NumCamere.
                // ClearCanaliCamera comes after the assignment because it sizes the channels from
                // the NumCanali just stored.
                const int i = ++NumCamere;
                *Camera(i) = c;
                ClearCanaliCamera(i);
            });
    }));
    // The upgrade waits until the read is over and does not repeat it: this load keeps the values
    // it has, and the next one finds the columns.
    if (mancante) Aggiorna(AggiornaCamera);
    e.Riporta(QStringLiteral("Error loading Camera list"));
    AggiornaCamereVisibili();
}

// Channels are cleared first, so one without a row keeps its default name and settings. Clearing
// also drops triggers and map positions, so LoadAutomaticoVideoCamera and LoadMappeVideoCamera
// must run after this and be run again when it is repeated.
void LoadVideoCameras(int server) {
    ClearCanaliCamera(server);
    RecordCamera* c = Camera(server);
    if (!c) return;
    bool mancante = false;
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(File(), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM VideoCameras WHERE idCamera=?"), {c->idCamera},
            [c, &mancante](const Recordset& rs, DaoError& err) {
                const int n = Colonna(rs, QStringLiteral("NumVideoCamera"), err).toInt();
                // The number is checked before it is used as an index. A row for channel 12 of a
                // type 1 server, which has 9 channels, is ignored.
                if (err || n < 1 || n > c->NumCanali) return;
                RecordVideoCamera& v = c->Canali[n];
                // Any non-zero value counts as true, which takes in the -1 that SaveVideoCamera
                // writes for Abilitato.
                const auto b = [&](const char* nome) {
                    return Colonna(rs, QLatin1String(nome), err).toInt() != 0;
                };
                const auto f = [&](const char* nome) {
                    return ColonnaFacoltativa(rs, QLatin1String(nome), err, mancante).toInt();
                };
                v.Abilitato = b("Abilitato");
                // Only a null description keeps the default name from ClearVideoCamera; an empty
                // text that is not null replaces it.
                const QVariant d = Colonna(rs, QStringLiteral("Descrizione"), err);
                if (!d.isNull()) v.Descrizione = d.toString();
                v.DisAuto = b("DisAuto");
                v.Avvio = b("Avvio");
                v.SalvaFile = b("SalvaFile");
                v.AutoSalvaFile = f("AutoSalvaFile") != 0;
                const QVariant nome = Colonna(rs, QStringLiteral("FileName"), err);
                v.FileName = nome.isNull() ? QStringLiteral("Filename.jpg") : nome.toString();
                v.Secondi = Colonna(rs, QStringLiteral("Secondi"), err).toInt();
                v.Minuti = f("Minuti");
                v.AbilitaChiudiPreset = b("AbilitaChiudiPreset");
                v.AbilitaAutoPreset = f("AbilitaAutoPreset") != 0;
                v.ChiudiPreset = Colonna(rs, QStringLiteral("ChiudiPreset"), err).toInt();
                v.Tipo = f("Tipo");
            });
    }));
    if (mancante) Aggiorna(AggiornaCanali);
    e.Riporta(QStringLiteral("Error loading VideoCamera list"));
}

// Each channel goes back to its single filler entry before the read, so loading twice does not
// double the positions. The first row read becomes entry 1, and NumMappe is the size less the
// filler: after two rows the size is 3 and the count 2.
void LoadMappeVideoCamera(int server) {
    RecordCamera* c = Camera(server);
    if (!c) return;
    for (int n = 1; n <= c->NumCanali; ++n) {
        c->Canali[n].NumMappe = 0;
        c->Canali[n].Mappe = {PosizioneMappa{}};
    }
    PrimoErrore e;
    e.Nota(platform::dao::LeggiDatabase(File(), [&](Database& db) {
        return panels::PerOgniRiga(
            db, QStringLiteral("SELECT * FROM Mappa WHERE idCamera=?"), {c->idCamera},
            [c](const Recordset& rs, DaoError& err) {
                const int n = Colonna(rs, QStringLiteral("NumVideoCamera"), err).toInt();
                if (err || n < 1 || n > c->NumCanali) return;
                RecordVideoCamera& v = c->Canali[n];
                v.Mappe.append({Colonna(rs, QStringLiteral("nomefile"), err).toString(),
                                Colonna(rs, QStringLiteral("left"), err).toDouble(),
                                Colonna(rs, QStringLiteral("top"), err).toDouble()});
                v.NumMappe = int(v.Mappe.size()) - 1;
            });
    }));
    e.Riporta(QStringLiteral("Error loading Mappa list"));
}

// Trigger rows carry no station number, so a linked station's server 5 would receive the triggers
// of the local server 5; hence the local check. The points hold addresses inside c->Canali, which
// must not be resized until CaricaAutomatici has returned.
void LoadAutomaticoVideoCamera(int server) {
    RecordCamera* c = Camera(server);
    if (!c || !IsCameraLocale(server)) return;
    QVector<panels::PuntoAutomatici> punti;
    for (int n = 1; n <= c->NumCanali; ++n)
        punti.append({{n}, &c->Canali[n].Automatici, &c->Canali[n].NumAutomatici});
    panels::CaricaAutomatici(TabellaTrigger(), c->idCamera, punti);
}

// A server marked Cancellato disappears from the table simply by being left out, since
// RiscriviTabella replaces every row. NumCanali is not written: the load derives it again from
// Tipo.
void SaveCfgCamera() {
    QVector<ValoriRiga> righe;
    for (int i = 1; i <= NumCamere; ++i) {
        const RecordCamera* c = Camera(i);
        // Another station's servers never become this station's.
        if (c->Cancellato || !IsCameraLocale(i)) continue;
        righe.append({{QStringLiteral("idCamera"), c->idCamera},
                      {QStringLiteral("Tipo"), c->Tipo},
                      {QStringLiteral("Indirizzo"), c->Indirizzo},
                      {QStringLiteral("Descrizione"), c->Descrizione},
                      {QStringLiteral("UserId"), c->UserId},
                      {QStringLiteral("Password"), c->Password},
                      {QStringLiteral("Resolution"), c->Resolution},
                      {QStringLiteral("TipoCamera"), c->TipoCamera},
                      {QStringLiteral("Twip"), c->Twip},
                      {QStringLiteral("ZOLT"), c->ZOLT}});
    }
    RiscriviTabella(File(), AggiornaCamera, QStringLiteral("Camera"), righe,
                    QStringLiteral("Error Saving Camera list"));
}

// The key columns appear in the search and again among the values, so that a row added for a new
// channel carries them. Abilitato is a SHORT column and takes -1 or 0, while the other flags are
// BIT columns and take the bool itself.
void SaveVideoCamera(int server, int canale) {
    const RecordCamera* c = Camera(server);
    const RecordVideoCamera* v = CanaleCamera(server, canale);
    if (!c || !v || !IsCameraLocale(server)) return;
    ScriviRigaPunto(File(), AggiornaCanali, QStringLiteral("VideoCameras"),
                    QStringLiteral("idCamera=? AND NumVideoCamera=?"), {c->idCamera, canale},
                    {{QStringLiteral("idCamera"), c->idCamera},
                     {QStringLiteral("NumVideoCamera"), canale},
                     {QStringLiteral("Abilitato"), v->Abilitato ? -1 : 0},
                     {QStringLiteral("Descrizione"), v->Descrizione},
                     {QStringLiteral("DisAuto"), v->DisAuto},
                     {QStringLiteral("Avvio"), v->Avvio},
                     {QStringLiteral("SalvaFile"), v->SalvaFile},
                     {QStringLiteral("AutoSalvaFile"), v->AutoSalvaFile},
                     {QStringLiteral("FileName"), v->FileName},
                     {QStringLiteral("Secondi"), v->Secondi},
                     {QStringLiteral("Minuti"), v->Minuti},
                     {QStringLiteral("AbilitaChiudiPreset"), v->AbilitaChiudiPreset},
                     {QStringLiteral("AbilitaAutoPreset"), v->AbilitaAutoPreset},
                     {QStringLiteral("ChiudiPreset"), v->ChiudiPreset},
                     {QStringLiteral("Tipo"), v->Tipo}},
                    QStringLiteral("Error save VideoCamera "));
}

void SaveMappeVideoCamera(int server, int canale) {
    const RecordCamera* c = Camera(server);
    const RecordVideoCamera* v = CanaleCamera(server, canale);
    if (!c || !v || !IsCameraLocale(server)) return;
    // The old positions are deleted and the current ones inserted in one transaction, so a failed
    // insert does not lose what was stored. The loop is bounded by both NumMappe and the list
    // size, because the count is a separate field. Entries without a file name are not written: if
    // the second of three is empty, the next load numbers the remaining two 1 and 2.
    const DaoError e = panels::InTransazione(File(), {}, [&](Database& db, PrimoErrore& pe) {
        if (!db.Execute(QStringLiteral("DELETE FROM Mappa WHERE idCamera=? AND NumVideoCamera=?"),
                        {c->idCamera, canale}))
            pe.Nota(db.LastError());
        for (int m = 1; m <= v->NumMappe && m < v->Mappe.size(); ++m)
            if (!v->Mappe[m].NomeFile.isEmpty() &&
                !db.Execute(QStringLiteral("INSERT INTO Mappa (idCamera, NumVideoCamera, nomefile, [left], "
                                           "[top]) VALUES (?, ?, ?, ?, ?)"),
                            {c->idCamera, canale, v->Mappe[m].NomeFile, v->Mappe[m].Left, v->Mappe[m].Top}))
                pe.Nota(db.LastError());
    });
    if (e) core::LogErrore(e.Number, QStringLiteral("Error save Mappa list"));
}

// Saves the settings row, the triggers and the map positions, then brings the map items into line
// with the channel. RegPunto goes on after a step that fails, so no step relies on an earlier one:
// each looks the channel up again and makes its own check that the server is local.
void RegVideoCamera(int server, int canale) {
    RegPunto({[&] { SaveVideoCamera(server, canale); },
              [&] {
                  const RecordCamera* c = Camera(server);
                  const RecordVideoCamera* v = CanaleCamera(server, canale);
                  if (c && v && IsCameraLocale(server))
                      panels::SalvaAutomatici(TabellaTrigger(), c->idCamera,
                                              {{{canale}, v->Automatici, v->NumAutomatici}}, true);
              },
              [&] { SaveMappeVideoCamera(server, canale); },
              [&] {
                  const RecordCamera* c = Camera(server);
                  const RecordVideoCamera* v = CanaleCamera(server, canale);
                  if (c && v && IsCameraLocale(server)) maps::AllineaItemTelecamera(c->idCamera, canale, *v);
              }},
             QStringLiteral("Error reg. VideoCamera "));
}

// Judges the name as it stands: once trimmed, it must come back from NomeMappaRicevuto unchanged
// and end in .jpg or .jpeg, in either case. "Gate.png" fails on its extension and a blank name on
// the first test.
bool NomeFileFrameValido(const QString& nome) {
    const QString t = nome.trimmed();
    return !t.isEmpty() && links::NomeMappaRicevuto(t) == t &&
           (t.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive) ||
            t.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive));
}

// Reduces the name first and judges the result, so a name that NomeFileFrameValido refuses can
// still give a usable one here. An empty result means that no frame file can be used.
QString NomeFileFrame(const QString& nome) {
    const QString base = links::NomeMappaRicevuto(nome);
    return NomeFileFrameValido(base) ? base : QString();
}

// Two channels that save frames under one name would overwrite each other's picture in the data
// folder. Names are compared after NomeFileFrame has reduced them, and without regard to case, as
// Windows treats file names. The given channel is skipped, so it does not clash with itself, and a
// channel with SalvaFile off does not count. The result is the other channel's label and
// description, such as "02-05 Gate", or empty when the name is free or unusable.
QString CanaleStessoFileFrame(int server, int canale, const QString& nome) {
    const QString file = NomeFileFrame(nome);
    if (file.isEmpty()) return {};
    for (int i = 1; i <= NumCamere; ++i) {
        if (!IsCameraLocale(i)) continue;
        const RecordCamera* c = Camera(i);
        for (int n = 1; n <= c->NumCanali && n < c->Canali.size(); ++n) {
            const RecordVideoCamera& v = c->Canali[n];
            if ((i != server || n != canale) && v.SalvaFile &&
                NomeFileFrame(v.FileName).compare(file, Qt::CaseInsensitive) == 0)
                return (EtichettaCanale(i, n) + QLatin1Char(' ') + v.Descrizione).trimmed();
        }
    }
    return {};
}

// The settings come from v and not from the list. Each viewer call serves two settings, told apart
// by the sign of its last argument: with Secondi 10, SalvataggioFrame gets 10 for SalvaFile and
// -10 for AutoSalvaFile, and ImpostaPreset likewise gets ChiudiPreset and then -Minuti. VisorePLUX
// receives only the preset calls. The first non-zero result ends the sequence and is returned; a
// server that does not exist gives 0.
int InviaImpostazioniCanale(int server, int canale, const RecordVideoCamera& v) {
    const RecordCamera* c = Camera(server);
    if (!c) return 0;
    platform::VisoreTelecamere& visore = Visore(*c);
    const int k = ChiaveCamera(server);
    if (VisoreDi(*c) != platform::VisorePLUX) {
        // The frame file stays in the data folder, whatever an older file or a peer stored.
        const QString file = NomeFileFrame(v.FileName);
        if (v.SalvaFile && file != v.FileName.trimmed())
            core::LogErrore(0,
                            QStringLiteral("InviaImpostazioniCanale: the frame file of channel %1 is not a "
                                           "picture name in the data folder; %2")
                                .arg(EtichettaCanale(server, canale),
                                     file.isEmpty() ? QStringLiteral("no frame is saved")
                                                    : QStringLiteral("only its base name is kept")));
        // Automatic saving depends on this flag too, so AutoSalvaFile has no effect while
        // SalvaFile is off or the name is unusable.
        const bool salva = v.SalvaFile && !file.isEmpty();
        if (const int r = visore.SalvataggioFrame(k, canale, salva, file, v.Secondi)) return r;
        if (const int r = visore.SalvataggioFrame(k, canale, v.AutoSalvaFile && salva, file, -v.Secondi))
            return r;
    }
    if (const int r = visore.ImpostaPreset(k, canale, v.AbilitaChiudiPreset, v.ChiudiPreset)) return r;
    return visore.ImpostaPreset(k, canale, v.AbilitaAutoPreset, -v.Minuti);
}

void AvvioTelecamere() {
    for (int i = 1; i <= NumCamere; ++i) {
        // This order is needed: LoadVideoCameras clears the channels, so triggers or map positions
        // loaded before it would be lost.
        LoadVideoCameras(i);
        LoadAutomaticoVideoCamera(i);
        LoadMappeVideoCamera(i);
    }
    // Without any server the menu entries stay as they are and the viewers are not started.
    // LoadCamereRemote starts them later, when a linked station's cameras become available.
    if (NumCamere == 0) return;
    Visibili(true);
    PrimoErrore e(0);
    // A failing component call ends the start-up: later servers stay undefined.
    if (const int r = InizializzaVisori()) {
        e.Nota(r);
    } else {
        // Set before any server is defined, because the viewers are initialised even if a
        // definition fails further on.
        TelecamereInizializzate = true;
        for (int i = 1; i <= NumCamere && !e; ++i) {
            const RecordCamera& c = *Camera(i);
            platform::VisoreTelecamere& visore = Visore(c);
            const int k = ChiaveCamera(i);
            // For VisoreNewKVR the ZOLT flag travels as the sign of the key, and only in the
            // definition: server 307 is defined as -307, while its settings and openings go on
            // using 307.
            const int chiaveDefinizione = VisoreDi(c) == platform::VisoreNewKVR && c.ZOLT ? -k : k;
            if (const int r = visore.DefinisciServer(chiaveDefinizione, c.Tipo, c.Descrizione, c.Indirizzo,
                                                     c.UserId, c.Password, c.Resolution, c.Twip)) {
                e.Nota(r);
                break;
            }
            for (int n = 1; n <= c.NumCanali; ++n) {
                const RecordVideoCamera& v = c.Canali[n];
                // This break leaves only the channel loop. The error just noted makes the !e test
                // end the server loop as well.
                if (const int r = InviaImpostazioniCanale(i, n, v)) {
                    e.Nota(r);
                    break;
                }
                // The channel is opened only after its settings have been sent, in automatic mode
                // 2.
                if (v.Avvio) {
                    if (const int r = visore.ApriCanale(k, n, 2)) {
                        e.Nota(r);
                        break;
                    }
                }
            }
        }
    }
    e.Riporta(QStringLiteral("Error AvvioTelecamere"));
}

namespace {

// The status icon of the link tree's first camera node, when there is one.
void AggiornaNodoTelecamere(bool mostra) {
    for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
        if (links::NodiLinks[n].Tipo == links::TipoLink::TLC) {
            if (mostra) links::MostraIconaNodo(n);
            links::UpdateImgRicevitore(n);
            return;
        }
}

} // namespace

// Called when the availability of a station's servers has changed. CamereVisibili is worked out
// over the whole list, so the viewers close and the menu entries disappear only when no local or
// available server is left. Otherwise just the servers of idWks are defined again, and those of
// other stations are left alone.
void LoadCamereRemote(int idWks) {
    maps::RicollegaItemTelecamere(idWks);
    AggiornaCamereVisibili();
    if (CamereVisibili) {
        links::LinkTlcPresente = true;
        Visibili(true);
        // Needed where this station has no servers of its own, since AvvioTelecamere then returned
        // before starting the viewers. After a failure the flag stays false, so the next reload
        // tries again.
        if (!TelecamereInizializzate && InizializzaVisori() == 0) TelecamereInizializzate = true;
        // During a reload a failing call is skipped and the next one made.
        for (int i = 1; i <= NumCamere; ++i) {
            const RecordCamera& c = *Camera(i);
            if (c.IdWks != idWks || IsCameraLocale(i)) continue;
            platform::VisoreTelecamere& visore = Visore(c);
            const int k = ChiaveCamera(i);
            visore.DefinisciServer(k, c.Tipo, c.Descrizione, c.Indirizzo, c.UserId, c.Password, c.Resolution,
                                   c.Twip);
            // A station never saves frames nor moves presets for another station's servers.
            for (int n = 1; n <= c.NumCanali; ++n) {
                if (VisoreDi(c) != platform::VisorePLUX) {
                    // Both signs are sent because each one reaches a different setting, as in
                    // InviaImpostazioniCanale: 1 turns off normal frame saving and -1 automatic
                    // saving. The two preset calls below work in the same way.
                    visore.SalvataggioFrame(k, n, false, QString(), 1);
                    visore.SalvataggioFrame(k, n, false, QString(), -1);
                }
                visore.ImpostaPreset(k, n, false, 1);
                visore.ImpostaPreset(k, n, false, -1);
            }
        }
        operators::InviaOperatoreVideo();
        AggiornaNodoTelecamere(true);
    } else {
        links::LinkTlcPresente = false;
        Visibili(false);
        for (int v : {platform::VisoreKVR, platform::VisoreNewKVR, platform::VisorePLUX})
            platform::visoreTelecamere(v).ChiudiTutto();
        AggiornaNodoTelecamere(false);
    }
}

// The reload runs only after a real change, and once for the station: if three of its servers
// change together, LoadCamereRemote still runs a single time, after the last flag is set. Local
// servers are skipped.
void ImpostaCamereDisponibili(int idWks, bool disponibili) {
    bool cambiato = false;
    for (int i = 1; i <= NumCamere; ++i) {
        RecordCamera& c = *Camera(i);
        if (c.IdWks != idWks || IsCameraLocale(i) || c.disponibile == disponibili) continue;
        c.disponibile = disponibili;
        cambiato = true;
    }
    if (cambiato) LoadCamereRemote(idWks);
}

// A server or channel that does not exist gives false without reaching the viewer. The viewer
// receives the key from ChiaveCamera, not the list position, and its result 0 becomes true.
bool ApriCanaleTelecamera(int server, int canale, int modo) {
    const RecordCamera* c = Camera(server);
    if (!c || !CanaleCamera(server, canale)) return false;
    return Visore(*c).ApriCanale(ChiaveCamera(server), canale, modo) == 0;
}

bool ChiudiCanaleTelecamera(int server, int canale) {
    const RecordCamera* c = Camera(server);
    if (!c || !CanaleCamera(server, canale)) return false;
    return Visore(*c).ChiudiCanale(ChiaveCamera(server), canale) == 0;
}

namespace {
// The channel waiting for a password. 0 and 0 mean that none is waiting, and since position 0
// names no server, opening it simply fails.
int serverCliccato = 0, canaleCliccato = 0;
} // namespace

void ImpostaTelecameraCliccata(int server, int canale) {
    serverCliccato = server;
    canaleCliccato = canale;
}

// The right is looked up by idCamera, while the rest of the call works with the list position. In
// the password case the channel has to be stored first, because the request carries only the
// command number and -1, not the channel.
void ApriTelecameraOperatore(int server, int canale) {
    constexpr int CategoriaVideo = 6, ComandoApri = 71;
    const RecordCamera* c = Camera(server);
    if (!c || !CanaleCamera(server, canale) ||
        !operators::GetPermessoVideo(c->idCamera, canale, CategoriaVideo))
        return;
    if (operators::OperatoreCorrente.SoloConPassword[CategoriaVideo] != 0) {
        // The password window runs command 71 on this channel after the right password.
        ImpostaTelecameraCliccata(server, canale);
        operators::ChiediPasswordComando(ComandoApri, -1);
        return;
    }
    commands::EseguiComandoTelecamera(ComandoApri, server, canale, 0);
}

// The stored channel is cleared whether or not it opened, so one accepted password serves for one
// attempt; a second call returns false.
bool ApriTelecameraCliccata() {
    const bool ok = ApriCanaleTelecamera(serverCliccato, canaleCliccato, 1);
    serverCliccato = canaleCliccato = 0;
    return ok;
}

// The text has ten characters: "W", the operation, the station (2), the camera (3) and the channel
// (3). "WS03007002" opens channel 2 of server 7 of station 3 in automatic mode, and "WH03007002"
// closes it. The length is tested as well as the fields, so a longer text with readable fields is
// refused. The first letter is not tested here, as TestoDispositivoLink has already chosen by it.
void RiceviMessaggioTelecamera(const QString& testo) {
    const auto stazione = platform::LeggiCampo(testo, 2, 2), camera = platform::LeggiCampo(testo, 4, 3),
               canale = platform::LeggiCampo(testo, 7, 3);
    if (testo.size() != 10 || !stazione || !camera || !canale) {
        Log(QStringLiteral("RiceviMessaggioTelecamera: a camera text out of its layout, ignored"));
        return;
    }
    const int server = IndiceCamera(*stazione, *camera);
    // A local server is refused too: a text from a link opens and closes only the channels of
    // other stations' servers.
    if (server == 0 || IsCameraLocale(server) || !CanaleCamera(server, *canale)) {
        Log(QStringLiteral("RiceviMessaggioTelecamera: station %1 has no server %2 channel %3 here, ignored")
                .arg(*stazione)
                .arg(*camera)
                .arg(*canale));
        return;
    }
    if (testo.at(1) == QLatin1Char('S'))
        ApriCanaleTelecamera(server, *canale, 2);
    else if (testo.at(1) == QLatin1Char('H'))
        ChiudiCanaleTelecamera(server, *canale);
}

// Each list goes back to its filler entry and not to an empty list, because positions start at 1
// and entry 0 has to exist.
void ResetTelecamere() {
    ListaCamere = {RecordCamera{}};
    TelecamereInizializzate = false;
    IconePannelloTelecamere = {RecordIconaPannello{}};
    NumIconePannelloTelecamere = 0;
    ImpostaTelecameraCliccata(0, 0);
}

} // namespace actuators

namespace actuators {

QVector<RecordIconaPannello> IconePannelloTelecamere{RecordIconaPannello{}};
int NumIconePannelloTelecamere = 0;

// Server 2, channel 5 gives "02-05", with the server's idCamera and not its list position; a
// missing server shows as 00. The station is not part of the label, so servers of two stations can
// share one.
QString EtichettaCanale(int server, int canale) {
    const RecordCamera* c = Camera(server);
    return QStringLiteral("%1-%2")
        .arg(c ? c->idCamera : 0, 2, 10, QLatin1Char('0'))
        .arg(canale, 2, 10, QLatin1Char('0'));
}

// The value packs the list position and the channel: position 3, channel 12 gives 312, from which
// dividing by 100 returns 3 with remainder 12. The types in NumCanaliTipo have at most 16
// channels, so the two parts do not run into each other. Unlike ChiaveCamera it uses the position,
// so it holds only until the list is loaded again. The stable sort keeps channels with equal texts
// in list order.
QVector<RigaLista> RigheListaTelecamere() {
    QVector<RigaLista> righe;
    for (int i = 1; i <= NumCamere; ++i) {
        const RecordCamera* c = Camera(i);
        if (!IsCameraLocale(i) && !c->disponibile) continue;
        for (int n = 1; n <= c->NumCanali && n < c->Canali.size(); ++n)
            if (c->Canali[n].Abilitato)
                righe.append(
                    {EtichettaCanale(i, n) + QLatin1Char(' ') + c->Canali[n].Descrizione, i * 100 + n});
    }
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

// Unlike RigheListaTelecamere, this takes local servers only and includes channels that are not
// enabled. The values are built in the same way.
QVector<RigaLista> RigheListaVideoCamere() {
    QVector<RigaLista> righe;
    for (int i = 1; i <= NumCamere; ++i) {
        if (!IsCameraLocale(i)) continue;
        const RecordCamera* c = Camera(i);
        for (int n = 1; n <= c->NumCanali && n < c->Canali.size(); ++n)
            righe.append({EtichettaCanale(i, n) + QLatin1Char(' ') + c->Canali[n].Descrizione, i * 100 + n});
    }
    std::stable_sort(righe.begin(), righe.end(),
                     [](const RigaLista& a, const RigaLista& b) { return a.Testo < b.Testo; });
    return righe;
}

} // namespace actuators
