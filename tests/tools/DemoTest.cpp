// corvel-demo on a fresh folder: the demo station read back through the station's own routines,
// the simulator's panel file checked against the keys and codes the station will use, and the real
// station polling the real simulator on the demo folder.
#include "ConfigSimulatore.h"
#include "ProgrammiStazione.h"
#include "actuators/DatabaseRelay.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "commands/EsecutoriComandi.h"
#include "commands/Macro.h"
#include "commands/ServiziComandi.h"
#include "core/BufferTesti.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "events/CodeComandi.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "maps/DatabaseMappe.h"
#include "maps/GlobaliMappe.h"
#include "maps/ModelloMappe.h"
#include "operators/ArchivioOperatori.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Settings.h"
#include "platform/dao/Dao.h"
#include "support/PtyPair.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using testtools::AvviaSimulatore;
using testtools::EseguiDemo;
using testtools::Esito;
using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;
using testtools::ProgrammaDemo;

// Every file of the folder: content, size, time stamp and permissions.
QMap<QString, QString> Istantanea(const QString& cartella) {
    // Keyed by relative path, so two snapshots of the folder can be compared with a plain ==: a
    // file added, removed, renamed or changed makes them differ.
    QMap<QString, QString> f;
    // Hidden files count too: the tool's temporary and marker files start with a dot, and one left
    // behind has to show.
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString percorso = it.next();
        QFile file(percorso);
        QByteArray impronta;
        // A file that cannot be opened keeps an empty hash; its size, time and permissions are
        // still compared.
        if (file.open(QIODevice::ReadOnly))
            impronta = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        const QFileInfo info(percorso);
        // The time stamp, in milliseconds, is what gives away a file written again with the very
        // same bytes, which the hash and the size cannot show.
        f.insert(QDir(cartella).relativeFilePath(percorso), QStringLiteral("%1 %2 %3 %4")
                                                                .arg(QString::fromLatin1(impronta.toHex()))
                                                                .arg(info.size())
                                                                .arg(info.lastModified().toMSecsSinceEpoch())
                                                                .arg(int(info.permissions()), 0, 16));
    }
    return f;
}

// True when neither the group nor the others may read or write: 0600 passes, 0640 fails on the
// group's read bit. The execute bits are not looked at.
bool SoloProprietario(const QString& percorso) {
    const QFileDevice::Permissions altri =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    return !(QFile::permissions(percorso) & altri);
}

// The online table's calls into other subsystems do nothing here.
struct ServiziMuti : panelcomm::ServiziCentrali {
    // With these empty, Carica can fill the online table without the maps, the event lists or the
    // link windows being set up.
    void AccodaRipristinoPeriferica(int) override {}
    void AddPerifericaSeIcona(int, int) override {}
    void ScriviRigaCentrale(int, int, int, int) override {}
    void AggiornaViste() override {}
    void CollegaViste() override {}
    void AggiornaNodo(int) override {}
    void TrasmettiListeCentrali() override {}
};

// Fixture for a demo folder inside a temporary directory. The station's tables are globals of the
// test process, so they are reset before and after each test; otherwise the panels, links or
// operators one test loaded would still be there in the next.
class DemoStazione : public ::testing::Test {
protected:
    // Only the folder's name is set here; each test runs corvel-demo itself, so it decides what
    // the tool finds. The silent services are registered after the reset, so the reset cannot take
    // them away again.
    void SetUp() override {
        ASSERT_FALSE(ProgrammaDemo().isEmpty()) << "corvel-demo is not built under " CORVEL_BINARY_DIR;
        stazione = dir.Path() + QStringLiteral("demo/");
        testsupport::ResetTutto();
        panelcomm::ImpostaServiziCentrali(&servizi);
    }
    // The reset runs while `servizi` and `dir` still exist, since members are destroyed only after
    // TearDown; the online table was given a pointer to `servizi`.
    void TearDown() override { testsupport::ResetTutto(); }
    // The station folder as the station reads it at start-up.
    void Carica() {
        // The paths come first because the loaders take no folder argument. Then the links, the
        // panels and last the online table, whose keys tie a line's node to a panel's code and
        // area.
        core::PathBase = stazione;
        core::PathDati = stazione + QStringLiteral("dati/");
        links::LoadLinks();
        panels::LoadListaTotalePeriferiche();
        panelcomm::LoadListaCentraliOnLine();
    }
    // The first node of type RVX, or 0 when there is none; nodes are numbered from 1, so 0 can
    // never be a real one, and callers assert that the result is above 0. The scan is bounded by
    // the list's size as well as by the count.
    static int NodoRvx() {
        for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
            if (links::NodiLinks[n].Tipo == links::TipoLink::RVX) return n;
        return 0;
    }

    testsupport::TempDir dir;
    // Ends with a slash: every path below is made by appending a name to it directly.
    QString stazione;
    ServiziMuti servizi;
};

// Event codes as the station's event table holds them.
constexpr int EventoInserito = 4;     // armed total
constexpr int EventoAllarmeZona = 12; // zone alarm of an armed area

// Runs the tool twice, then checks the result from both sides: the folder is loaded with the
// station's own routines, the panel file with the simulator's own reader, and the keys, access
// codes and zones of the two are compared.
TEST_F(DemoStazione, MakesTheDemoStationOnceAndTheSimulatorFileMatchesIt) {
    const Esito prima = EseguiDemo(stazione);
    ASSERT_EQ(prima.Codice, 0) << prima.Errori.toStdString();
    // Taken between the two runs, so that whatever the second one writes shows up as a difference.
    const QMap<QString, QString> dopoPrima = Istantanea(stazione);
    const Esito seconda = EseguiDemo(stazione);
    ASSERT_EQ(seconda.Codice, 0) << seconda.Errori.toStdString();
    EXPECT_TRUE(seconda.Uscita.contains(QStringLiteral("nothing to change"))) << seconda.Uscita.toStdString();
    EXPECT_EQ(Istantanea(stazione), dopoPrima); // not one file rewritten
    EXPECT_TRUE(SoloProprietario(stazione + QStringLiteral("simpanel.cfg")));
    EXPECT_TRUE(SoloProprietario(stazione + QStringLiteral("Links.mdb")));
    // Two operators whose passwords only the owner-only file tells: the login window asks at start.
    EXPECT_TRUE(SoloProprietario(stazione + QStringLiteral("operatori-demo.txt")));
    {
        QFile f(stazione + QStringLiteral("operatori-demo.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
        // Keeps only the lines that start with 0001 or 0002 and a space, so headings or other text
        // in the file do not count as operators.
        const QStringList righe = QString::fromUtf8(f.readAll())
                                      .split('\n', Qt::SkipEmptyParts)
                                      .filter(QRegularExpression("^000[12] "));
        ASSERT_EQ(righe.size(), 2);
        // LoadListaOperatori needs the data path, and Carica, which also sets it, is called only
        // further down.
        core::PathDati = stazione + QStringLiteral("dati/");
        operators::LoadListaOperatori();
        EXPECT_EQ(operators::ListaOperatori.size(), 2);
        for (const QString& riga : righe) {
            operators::RecordOperatore op;
            ASSERT_TRUE(operators::LoadOperatore(riga.left(4), op, true));
            // Each line is a four-character code, one space and the password: "0001 abcd" gives
            // "0001" from left(4) and "abcd" from mid(5). A change to the file's layout has to be
            // followed here.
            EXPECT_TRUE(operators::VerificaPasswordOperatore(op, riga.mid(5))) << riga.left(4).toStdString();
        }
    }

    platform::Settings::Load(stazione + QStringLiteral("corvel.ini"));
    EXPECT_EQ(platform::Settings::Value(QStringLiteral("serial/COM1")).toString(),
              stazione + QStringLiteral("linea1"));
    // The settings are shared by the whole process; they are dropped again before the station's
    // tables are loaded.
    platform::Settings::Reset();

    Carica();
    EXPECT_EQ(links::WksLocale.TipoWKS, links::StandAlone);
    EXPECT_EQ(links::WksLocale.IdWKS, 1);
    EXPECT_EQ(links::WksLocale.Descrizione, QStringLiteral("Demo station"));
    ASSERT_EQ(links::Links.NumSeriali, 1);
    const links::RecordSeriale& linea = links::Links.Seriali[1];
    EXPECT_EQ(linea.Tipo, QStringLiteral("RVX"));
    EXPECT_EQ(linea.Porta, 1);
    EXPECT_EQ(QStringList({linea.Baude, linea.Parita, linea.DataBit, linea.StopBit}).join(QLatin1Char(',')),
              QStringLiteral("9600,N,8,1"));
    ASSERT_EQ(linea.NumSlot, links::NumSlotRvx);
    // Slots 1 to 3 hold the panels with the same codes, and -1 marks a slot without a panel.
    for (int j = 1; j <= linea.NumSlot; ++j)
        EXPECT_EQ(linea.Slot[j].CodPeriferica, j <= 3 ? j : -1) << "slot " << j;

    ASSERT_EQ(panels::NumPeriferiche, 3);
    // Panel code to panel type. The types differ on purpose of the checks below, where the type
    // decides how many digits the simulator's codes have.
    const QMap<int, int> tipi{{1, 1}, {2, 2}, {3, 0}};
    for (int codice = 1; codice <= 3; ++codice) {
        // Checked before it is used as an index: ListaPeriferiche is counted from 1, so 0 or less
        // means the panel was not found.
        const int idx = panels::IndicePeriferica(1, codice);
        ASSERT_GT(idx, 0) << "panel " << codice;
        EXPECT_EQ(panels::ListaPeriferiche[idx].tipo, tipi.value(codice));
        EXPECT_GT(panels::ListaPeriferiche[idx].NumSensori, 0);
        for (int i = 1; i <= panels::ListaPeriferiche[idx].NumSensori; ++i)
            EXPECT_TRUE(panels::ListaPeriferiche[idx].Sensori[i].RichiestoAck) << codice << "/" << i;
    }
    // Its own sounds in the first slots, and the alarms sound and wait for acknowledgement.
    core::PathBase = stazione;
    core::LoadSuoni();
    for (int slot = 1; slot <= 3; ++slot) {
        ASSERT_FALSE(core::FileSuono[slot].isEmpty()) << slot;
        QFile wav(core::FileSuono[slot]);
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        // The first bytes are enough: a WAV file opens with the RIFF tag, so a slot that names an
        // empty or a text file fails here.
        EXPECT_TRUE(wav.read(12).startsWith("RIFF")) << slot;
    }
    core::RecordFiltriEventi filtri;
    ASSERT_TRUE(core::LoadFiltri(filtri));
    // SuonoEv and BeepEv are indexed by event code, so this reads the entries for a zone alarm,
    // code 12.
    EXPECT_EQ(filtri.SuonoEv[EventoAllarmeZona], 1);
    EXPECT_TRUE(filtri.BeepEv[EventoAllarmeZona]);

    QList<simpanel::ConfigPannello> simulati;
    QString errore;
    // The simulator's own parser reads the file, so what is compared below is what the simulator
    // will really work with.
    ASSERT_TRUE(simpanel::LeggiFileConfig(stazione + QStringLiteral("simpanel.cfg"), &simulati, &errore))
        << errore.toStdString();
    ASSERT_EQ(simulati.size(), 3);
    // The simulator side knows a panel by line and slot, hence the node of the line, needed for
    // each GetKeyQRM below.
    const int nodo = NodoRvx();
    ASSERT_GT(nodo, 0);
    for (const simpanel::ConfigPannello& c : simulati) {
        SCOPED_TRACE(c.Slot);
        ASSERT_TRUE(c.Slot >= 1 && c.Slot <= 3);
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[panels::IndicePeriferica(1, c.Slot)];
        // The number of digits follows from the type: three for the types IsTipo2 accepts, two for
        // the others.
        EXPECT_EQ(c.Cifre, panels::IsTipo2(p.tipo) ? 3 : 2);
        // Each area the simulator reports has the station's key, and the code of that key's frames.
        for (int area = 1; area <= 8; ++area) {
            const int key = panelcomm::GetKeyQRM(nodo, c.Slot, area);
            // Checked in both directions over all eight areas: an area the simulator reports but
            // the station has no key for fails, and so does a key whose area the simulator lacks.
            EXPECT_EQ(key > 0, c.Aree.contains(area)) << "area " << area;
            // Without a key there is no access code to compare.
            if (key <= 0) continue;
            const QByteArray codice = panelcomm::GetCodiceAccessoCentrale(key);
            // The length of four is given explicitly because the code is raw bytes, not text: a
            // zero byte in it must not end the comparison early.
            EXPECT_EQ(codice, QByteArray(reinterpret_cast<const char*>(c.Codice.data()), 4))
                << "area " << area;
        }
        // A zone alarm of the simulator lands on the key the station gives that sensor.
        for (int i = 1; i <= p.NumSensori; ++i) {
            // An NTipo of -1 marks an entry without a sensor; the map test below leaves the same
            // entries out of its count.
            if (p.Sensori[i].NTipo == -1) continue;
            EXPECT_LE(i, c.Zone);
            // A zone without an entry of its own in AreaDiZona belongs to the panel's first area,
            // so Aree must hold at least one.
            const int area = c.AreaDiZona.value(i, c.Aree.first());
            // Two routes to one key: by node, slot and area, as the simulator's frames name it,
            // and by panel and zone, as the station names the sensor. If they differed, the alarm
            // would be shown on another area.
            EXPECT_EQ(panelcomm::GetKeyQRM(nodo, c.Slot, area), panelcomm::GetKeyZona(1, c.Slot, i))
                << "zone " << i;
        }
    }
}

// Rows of the station's event table for that event, panel sector and zone; -1 while unreadable.
int RigheEvento(const QString& eqarn, int tipo, int codPeriferica, int settore, int zona) {
    // Opened and closed anew at each call, since the tests call this over and over while the
    // running station writes to the same file.
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE TipoEvento=? AND CodPeriferica=? AND "
                                        "NumSettore=? AND NumZona=?"),
                         platform::dao::RecordsetType::Snapshot, {tipo, codPeriferica, settore, zona});
    // A failed query gives -1 as a failed opening does, so 0 really means no such row. The waiting
    // loops ask for at least 1 and just go on trying on either.
    const int n = rs.IsOpen() ? rs.RecordCount() : -1;
    rs.Close();
    db.Close();
    return n;
}

// Whether the database opens and holds tables: what a stop half-way must never leave under its name.
bool DatabaseCompleto(const QString& percorso) {
    auto db = platform::dao::Database::Open(percorso, true);
    // Opening proves little: SQLite accepts a file of 0 bytes as an empty database. That is why
    // the tables are counted as well.
    if (!db.IsOpen()) return false;
    auto rs = db.OpenRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"),
                               platform::dao::RecordsetType::Snapshot);
    const bool tabelle = rs.IsOpen() && rs.RecordCount() > 0;
    rs.Close();
    db.Close();
    return tabelle;
}

// What a kill part-way leaves: a database still being written under its temporary name and none
// under its own, an older file of 0 bytes, a panel without its change stamp. The tool run again
// completes each and then has nothing left to change.
TEST_F(DemoStazione, RunAgainAfterAStopHalfWayItCompletesWhatIsMissing) {
    // A finished folder is the starting point; the damage is then done piece by piece, so each
    // expectation below belongs to one known gap.
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);
    const QString dati = stazione + QStringLiteral("dati/");
    ASSERT_TRUE(QFile::remove(dati + QStringLiteral("eqarn.mdb")));
    QFile mezzo(dati + QStringLiteral(".eqarn.mdb.incompleto"));
    ASSERT_TRUE(mezzo.open(QIODevice::WriteOnly));
    // Just the start of an SQLite header, so the file under the temporary name is no usable
    // database. The tool has to make eqarn.mdb anew and not simply rename this one.
    mezzo.write("SQLite format 3");
    mezzo.close();
    QFile vuoto(stazione + QStringLiteral("suoni.MDB"));
    // Truncate leaves the file under its final name with 0 bytes, so a mere check that suoni.MDB
    // exists would take it as done.
    ASSERT_TRUE(vuoto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    vuoto.close();
    {
        auto db = platform::dao::Database::Open(dati + QStringLiteral("Modifica.mdb"));
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM Periferiche WHERE codPeriferica=1")));
        db.Close();
    }

    const Esito seconda = EseguiDemo(stazione);
    ASSERT_EQ(seconda.Codice, 0) << seconda.Errori.toStdString();
    // The tool has to name the repair in its output, not only make it.
    EXPECT_TRUE(seconda.Uscita.contains(QStringLiteral("change stamp of panel 1 written")))
        << seconda.Uscita.toStdString();
    EXPECT_TRUE(DatabaseCompleto(dati + QStringLiteral("eqarn.mdb")));
    EXPECT_TRUE(DatabaseCompleto(stazione + QStringLiteral("suoni.MDB")));
    // The leftover must be gone too, or it would stay in the folder for good.
    EXPECT_FALSE(QFileInfo::exists(dati + QStringLiteral(".eqarn.mdb.incompleto")));
    EXPECT_TRUE(SoloProprietario(dati + QStringLiteral("eqarn.mdb")));
    // The sound slots are back: the remade suoni.MDB names the default sounds again.
    core::PathBase = stazione;
    core::LoadSuoni();
    EXPECT_FALSE(core::FileSuono[1].isEmpty()) << "the sound slots are back";
    {
        auto db = platform::dao::Database::Open(dati + QStringLiteral("Modifica.mdb"), true);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT * FROM Periferiche WHERE codPeriferica=1"),
                                   platform::dao::RecordsetType::Snapshot);
        ASSERT_TRUE(rs.IsOpen());
        // Exactly one row: the stamp is put back once, not added beside another.
        EXPECT_EQ(rs.RecordCount(), 1);
        rs.Close();
        db.Close();
    }

    // The third run shows that the repair is complete: anything the second left undone would be
    // changed now.
    const Esito terza = EseguiDemo(stazione);
    ASSERT_EQ(terza.Codice, 0) << terza.Errori.toStdString();
    EXPECT_TRUE(terza.Uscita.contains(QStringLiteral("nothing to change"))) << terza.Uscita.toStdString();
}

// A file that cannot be read gives an empty text, the same as an empty file.
QString Testo(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What a demo folder holds, as the station reads it: every file's name, every row of every table
// of its databases (sorted), its text files; with the folder's own path, the random passwords and
// the time of the change stamps left out.
QStringList Contenuto(const QString& cartella) {
    QStringList righe;
    // The absolute path without a final slash. With a folder /x/demo/, a setting /x/demo/linea1
    // becomes DIR/linea1, so folders made in different places can be compared line by line.
    const QString radice = QDir(cartella).absolutePath();
    const auto pulisci = [&](QString t) { return t.replace(radice, QStringLiteral("DIR")); };
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    QStringList file;
    while (it.hasNext())
        file << QDir(cartella).relativeFilePath(it.next());
    // The iterator promises no order, and the resulting lists are compared with ==, where order
    // counts.
    file.sort();
    for (const QString& nome : file) {
        // The name goes in for each file, whatever its type; for pictures and sounds it is all
        // that is compared.
        righe << QStringLiteral("file ") + nome;
        const QString percorso = cartella + nome;
        if (nome.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) {
            // Qt keeps connections by name, so each database gets one of its own, made from its
            // path.
            const QString connessione = QStringLiteral("contenuto ") + percorso;
            {
                // The inner block ends the lives of the connection object and its queries before
                // removeDatabase is called; Qt warns and leaves queries unusable when a connection
                // is removed while still in use.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connessione);
                db.setDatabaseName(percorso);
                db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
                if (!db.open()) {
                    // The line takes the place of the rows, so an unreadable database cannot pass
                    // as equal to a readable one.
                    righe << QStringLiteral("unreadable ") + nome;
                    continue;
                }
                for (const QString& tabella : db.tables()) {
                    QSqlQuery q(db);
                    q.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(tabella));
                    QStringList r;
                    while (q.next()) {
                        QStringList campi;
                        for (int c = 0; c < q.record().count(); ++c) {
                            const QString colonna = q.record().fieldName(c);
                            // These values differ from run to run. They are replaced by a star,
                            // not left out, so that the column itself is still compared.
                            const bool variabile =
                                colonna.contains(QLatin1String("Password"), Qt::CaseInsensitive) ||
                                colonna.compare(QLatin1String("UltimaModifica"), Qt::CaseInsensitive) == 0;
                            // The column's name goes with the value, so a renamed or reordered
                            // column shows as a difference in each row.
                            campi << colonna + QLatin1Char('=') +
                                         (variabile ? QStringLiteral("*") : pulisci(q.value(c).toString()));
                        }
                        r << nome + QLatin1Char(' ') + tabella + QLatin1Char(' ') +
                                 campi.join(QLatin1Char('|'));
                    }
                    // SELECT without ORDER BY promises no order. Sorting within the table makes
                    // the list independent of the order in which rows were inserted; a table
                    // without rows adds no line.
                    r.sort();
                    righe << r;
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(connessione);
        } else if (nome.endsWith(QLatin1String(".ini")) || nome.endsWith(QLatin1String(".cfg"))) {
            righe << pulisci(Testo(percorso)).split(QLatin1Char('\n'));
        } else if (nome == QLatin1String("operatori-demo.txt")) {
            for (const QString& riga : Testo(percorso).split(QLatin1Char('\n')))
                righe << riga.section(QLatin1Char(' '), 0, 0); // the codes, not the random passwords
        }
    }
    return righe;
}

// A run killed anywhere (on a new folder, and on one --create-station made, as scripts/run-demo.sh
// does) and run again gives the folder a clean run gives: a table a kill left with part of its rows
// (the shift operator, a panel's outputs) is never taken as done. The twelve kill points spread over
// a run are taken in six turns of two, each its own test, so that a slow build keeps within a
// test's time.
class DemoUccisa : public DemoStazione, public ::testing::WithParamInterface<int> {};

// Each turn makes its own clean reference folder and times that run, then kills two other runs
// part-way, runs the tool again on each and compares the contents.
TEST_P(DemoUccisa, RunAgainAfterAKillAnywhereItMakesTheCleanFolder) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    ASSERT_FALSE(corvel.isEmpty());
    QElapsedTimer t;
    t.start();
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);
    // At least 100 ms, so that on a very fast machine the kill points do not all fall on the first
    // instant.
    const qint64 durata = qMax<qint64>(t.elapsed(), 100);
    const QStringList pulita = Contenuto(stazione);
    // A check of the reference itself: if the clean run lacked an operator, a damaged folder
    // lacking the same one would compare as equal.
    ASSERT_EQ(pulita.filter(QStringLiteral("operator.mdb operatori ")).size(), 2);
    // The marker of a run in progress must not outlive a run that ended well.
    EXPECT_TRUE(pulita.filter(QLatin1String(".corvel-demo-in-corso")).isEmpty());

    constexpr int Punti = 12, Turni = 6;
    // Turn 2 takes points 2 and 8 of 12: with a clean run of 1200 ms, the kills come after 200 ms
    // and 800 ms. Point 0 kills right after the start.
    for (int i = GetParam(); i < Punti; i += Turni) {
        SCOPED_TRACE(i);
        const QString cartella = dir.Path() + QStringLiteral("uccisa%1/").arg(i);
        // Odd points start from a folder the station program made, even ones from no folder at
        // all. Both points of a turn are of the same kind, as they lie six apart.
        if (i % 2 == 1) {
            QProcess crea;
            crea.start(corvel, {QStringLiteral("--create-station"), cartella});
            ASSERT_TRUE(crea.waitForFinished(kAttesaMs));
            ASSERT_EQ(crea.exitCode(), 0);
        }
        QProcess p;
        p.start(ProgrammaDemo(), {cartella});
        ASSERT_TRUE(p.waitForStarted(kAttesaMs));
        // The kill point: spread over a run's length.
        p.waitForFinished(int(durata * i / Punti));
        // On Unix this is SIGKILL, which the tool cannot catch to tidy up. If it had already
        // finished, nothing is killed and the next run simply meets a complete folder.
        p.kill();
        // The killed process must be gone before the tool is started again, or two of them could
        // be at work on one folder.
        p.waitForFinished(kAttesaMs);
        const Esito dopo = EseguiDemo(cartella);
        ASSERT_EQ(dopo.Codice, 0) << dopo.Errori.toStdString();
        const QStringList letta = Contenuto(cartella);
        EXPECT_TRUE(letta == pulita) << [&] {
            // Evaluated only on failure: lines marked + are found only in the repaired folder,
            // lines marked - only in the clean one, cut to 3000 characters.
            QStringList diverse;
            for (const QString& r : letta)
                if (!pulita.contains(r)) diverse << QStringLiteral("+ ") + r;
            for (const QString& r : pulita)
                if (!letta.contains(r)) diverse << QStringLiteral("- ") + r;
            return diverse.join(QLatin1Char('\n')).left(3000).toStdString();
        }();
    }
}

// The range must match Turni in the test above: with fewer values here some kill points would
// never be tried, with more some would be tried twice.
INSTANTIATE_TEST_SUITE_P(Turni, DemoUccisa, ::testing::Range(0, 6));

// The cases the kills showed, made by hand: the shift operator and the third panel's outputs
// missing in a folder whose run never ended.
TEST_F(DemoStazione, RunAgainOnAHalfMadeFolderItMakesTheCleanFolder) {
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);
    const QStringList pulita = Contenuto(stazione);
    // A second folder is damaged, while the reference is the list already taken from the first;
    // Contenuto removes the paths, so the two compare.
    const QString mezza = dir.Path() + QStringLiteral("mezza/");
    ASSERT_EQ(EseguiDemo(mezza).Codice, 0);
    // Both tables stay in place and keep their other rows, so finding the table, or finding it not
    // empty, does not show that anything is missing.
    for (const auto& [file, sql] :
         {std::pair{"dati/operator.mdb", "DELETE FROM operatori WHERE CodOperatore='0002'"},
          std::pair{"dati/Rele.MDB", "DELETE FROM Reles WHERE codperiferica=3"}}) {
        auto db = platform::dao::Database::Open(mezza + QLatin1String(file));
        ASSERT_TRUE(db.Execute(QLatin1String(sql))) << sql;
        db.Close();
    }
    // The marker a killed run leaves. With it the tool is expected to start over; in the test
    // above, without it, it fills in the single gaps.
    QFile segno(mezza + QLatin1String(".corvel-demo-in-corso"));
    ASSERT_TRUE(segno.open(QIODevice::WriteOnly));
    segno.close();
    const Esito rifatta = EseguiDemo(mezza);
    ASSERT_EQ(rifatta.Codice, 0) << rifatta.Errori.toStdString();
    EXPECT_TRUE(rifatta.Uscita.contains(QStringLiteral("made again from nothing")))
        << rifatta.Uscita.toStdString();
    EXPECT_TRUE(Contenuto(mezza) == pulita);
}

TEST_F(DemoStazione, EverythingItWritesIsPrivateWhateverTheUmask) {
    // A child process inherits the umask, so with 0 the tool gets no help from it: the permissions
    // found are those it asked for itself.
    const mode_t prima = ::umask(0);
    const Esito e = EseguiDemo(stazione);
    ::umask(prima);
    // Asserted only after the umask is back: a failed ASSERT returns at once and would leave the
    // rest of the test process with a umask of 0.
    ASSERT_EQ(e.Codice, 0) << e.Errori.toStdString();
    QDirIterator it(stazione, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    int visti = 0;
    while (it.hasNext()) {
        const QString percorso = it.next();
        // The mode of a symbolic link says nothing about access; on Linux it reads as 0777 and
        // would fail the check below.
        if (QFileInfo(percorso).isSymLink()) continue;
        ++visti;
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(percorso).constData(), &st), 0) << percorso.toStdString();
        // The mask 077 keeps the bits of group and others: 0600 and 0700 leave 0, while 0644
        // leaves 044. Unlike SoloProprietario it covers execute bits too, which matter for
        // folders.
        EXPECT_EQ(st.st_mode & 077, 0u) << percorso.toStdString() << " " << std::oct << (st.st_mode & 0777);
    }
    // Guards the loop: with an empty or missing folder it would check nothing and still pass.
    EXPECT_GT(visti, 10);
    EXPECT_TRUE(QFileInfo(stazione + QStringLiteral("suoni")).isDir());
}

// Three real programs in turn: the demo tool makes the folder, the simulator plays the panels, the
// station polls them. The test speaks only to the simulator, on its standard input, and judges by
// the simulator's log and the station's event table.
TEST_F(DemoStazione, TheStationPollsTheSimulatedPanelsAndRecordsArmingAndAlarms) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    const QString simulatore = Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
    ASSERT_FALSE(corvel.isEmpty());
    ASSERT_FALSE(simulatore.isEmpty());
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);

    ProcessoFiglio sim;
    ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione)) << sim.p.readAllStandardError().toStdString();

    ProcessoFiglio stazioneInCorso;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the station open its windows on a machine without a display.
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    stazioneInCorso.p.setProcessEnvironment(ambiente);
    // Errors go straight to the test's own output and standard output is discarded, so no pipe
    // that nobody reads can fill up and stall the station.
    stazioneInCorso.p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stazioneInCorso.p.setStandardOutputFile(QProcess::nullDevice());
    stazioneInCorso.p.start(corvel, {QStringLiteral("--station"), stazione});
    ASSERT_TRUE(stazioneInCorso.p.waitForStarted(kAttesaMs));

    // Polls with the right code are logged "panel N poll"; each panel answers.
    QByteArray registro;
    // Waits for a condition while reading the simulator's log, which is appended so that earlier
    // polls are still found later. The condition is tried before each wait and once more after the
    // deadline.
    const auto attendi = [&](const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(100);
            registro += sim.p.readAllStandardError();
        }
        return fatto();
    };
    ASSERT_TRUE(attendi([&] {
        return registro.contains("panel 1 poll") && registro.contains("panel 2 poll") &&
               registro.contains("panel 3 poll");
    })) << registro.right(2000).toStdString();

    // Zone 3 of the first sector and zone 6 of the second of panel 1, zone 2 of panel 3 (no sectors):
    // the area is armed, then the zone goes into alarm.
    const QString eqarn = stazione + QStringLiteral("dati/eqarn.mdb");
    // Area is the number the simulator's arm command takes, Settore the one the event table
    // stores. They differ for panel 3, which has no sectors: area 1, sector 0.
    struct Caso {
        int Periferica, Area, Zona, Settore;
    };
    for (const Caso& c : {Caso{1, 1, 3, 1}, Caso{1, 2, 6, 2}, Caso{3, 1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "panel " << c.Periferica << " zone " << c.Zona);
        sim.p.write(QStringLiteral("arm %1 %2\n").arg(c.Periferica).arg(c.Area).toUtf8());
        // The arming must be recorded before the alarm is sent, since the event looked for next is
        // the alarm of an armed area. Zone 0 in the row stands for the area as a whole.
        EXPECT_TRUE(
            attendi([&] { return RigheEvento(eqarn, EventoInserito, c.Periferica, c.Settore, 0) >= 1; }));
        sim.p.write(QStringLiteral("alarm %1 %2\n").arg(c.Periferica).arg(c.Zona).toUtf8());
        EXPECT_TRUE(attendi(
            [&] { return RigheEvento(eqarn, EventoAllarmeZona, c.Periferica, c.Settore, c.Zona) >= 1; }));
    }
    // The rows alone would not show a station that ended right after writing them.
    EXPECT_EQ(stazioneInCorso.p.state(), QProcess::Running);
}

// Follows one alarm through what it sets off: a relay of the simulated card, a command to the tape
// device, a camera picture and a shell command; at the end the restore switches the relay off.
TEST_F(DemoStazione, TheWarehouseAlarmSwitchesTheRelaySavesACameraFrameAndSendsTheTapeCommand) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    const QString simulatore = Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
    const QString telecamera =
        Programma(QStringLiteral("tools/telecamera"), QStringLiteral("corvel-telecamera"));
    ASSERT_FALSE(corvel.isEmpty() || simulatore.isEmpty() || telecamera.isEmpty());
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);

    // The camera stand-in on a free port, the tape device on a pseudo-terminal pair; no operator,
    // so no login holds the main window (automatic camera actions wait for it).
    ProcessoFiglio camera;
    // Port 0 lets the system pick a free one, so tests running side by side do not collide; the
    // number is then read from the program's announcement.
    camera.p.start(telecamera, {QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray annuncio;
    // A pipe may deliver the line in pieces, so reading goes on until the line end has come and
    // the port number cannot be cut short.
    for (const QDeadlineTimer fine(kAttesaMs); !annuncio.contains('\n') && !fine.hasExpired();) {
        camera.p.waitForReadyRead(100);
        annuncio += camera.p.readAllStandardError();
    }
    const auto porta =
        QRegularExpression(QStringLiteral("127\\.0\\.0\\.1:(\\d+)")).match(QString::fromLatin1(annuncio));
    ASSERT_TRUE(porta.hasMatch()) << annuncio.toStdString();
    testsupport::PtyPair nastro;
    ASSERT_TRUE(nastro.Ok()) << nastro.Error().toStdString();
    {
        // All changes to the folder are made and the databases closed before the station is
        // started, so it finds them when it first reads its configuration.
        auto db = platform::dao::Database::Open(stazione + QStringLiteral("VideoCamera.MDB"));
        ASSERT_TRUE(db.Execute(
            QStringLiteral("UPDATE Camera SET Indirizzo=?"),
            {QStringLiteral("http://127.0.0.1:%1/snapshot.jpg?channel={canale}").arg(porta.captured(1))}));
        db.Close();
        auto op = platform::dao::Database::Open(stazione + QStringLiteral("dati/operator.mdb"));
        ASSERT_TRUE(op.Execute(QStringLiteral("DELETE FROM operatori")));
        op.Close();
        platform::Settings::Load(stazione + QStringLiteral("corvel.ini"));
        // The station gets one end of the pair as its COM2; the test opens the other end and reads
        // there what the tape device would receive.
        platform::Settings::SetValue(QStringLiteral("serial/COM2"), nastro.PathA());
        platform::Settings::Reset();
    }
    QSerialPort dispositivo(nastro.PathB());
    ASSERT_TRUE(dispositivo.open(QIODevice::ReadOnly));

    ProcessoFiglio sim;
    ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione)) << sim.p.readAllStandardError().toStdString();
    ProcessoFiglio stazioneInCorso;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    stazioneInCorso.p.setProcessEnvironment(ambiente);
    stazioneInCorso.p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    stazioneInCorso.p.setStandardOutputFile(QProcess::nullDevice());
    stazioneInCorso.p.start(corvel, {QStringLiteral("--station"), stazione});
    ASSERT_TRUE(stazioneInCorso.p.waitForStarted(kAttesaMs));

    QByteArray registro, byteNastro;
    const QString relay = stazione + QStringLiteral("relay-simulato.log");
    // The demo names its frame file with a folder: the station keeps it in its data folder.
    const QString fotogramma = stazione + QStringLiteral("dati/loading-bay.jpg");
    // Reads the whole log again at each call. While the file does not exist yet the list is empty,
    // for which contains and endsWith are both false, so the waits go on.
    const auto righeRelay = [&] {
        QFile f(relay);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    };
    const auto attendi = [&](const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
            // The tape port is read in the same loop, so bytes that come while something else is
            // awaited are kept for the later check.
            if (dispositivo.waitForReadyRead(50)) byteNastro += dispositivo.readAll();
        }
        return fatto();
    };
    ASSERT_TRUE(attendi([&] { return registro.contains("panel 1 poll"); }))
        << registro.right(2000).toStdString();
    ASSERT_TRUE(attendi([&] { return righeRelay().contains(QStringLiteral("W_48DIO_DO(258,0)")); }))
        << "the start-up lamp test of the simulated card";
    // Sent only once the lamp test is over, so that the relay writes looked for next belong to the
    // alarm.
    sim.p.write("arm 1 1\n");
    ASSERT_TRUE(attendi([&] {
        return RigheEvento(stazione + QStringLiteral("dati/eqarn.mdb"), EventoInserito, 1, 1, 0) >= 1;
    }));
    sim.p.write("alarm 1 3\n");
    // The last line of the log is what counts: the relay must be on now, not just have been on at
    // some time.
    EXPECT_TRUE(attendi([&] { return righeRelay().endsWith(QStringLiteral("W_48DIO_DO(0,1)")); }))
        << righeRelay().join(' ').toStdString();
    // The whole output is compared, so a missing, repeated or misplaced command fails. This has to
    // come before the loop below, whose further alarms may send the command again.
    EXPECT_TRUE(attendi([&] { return byteNastro == "REC\r\nCAM 1\r"; })) << byteNastro.toStdString();
    // Camera actions wait for the main window, which the station makes active a moment after its
    // start: the alarm comes again until a frame is there.
    const auto unFotogramma = [&] { return QFileInfo(fotogramma).size() > 0; };
    int zona = 0;
    for (const QDeadlineTimer fine(kAttesaMs); !unFotogramma() && !fine.hasExpired();) {
        // Another zone of the ground floor each time: each alarm is a new one.
        sim.p.write(QStringLiteral("alarm 1 %1\n").arg(zona++ % 4 + 1).toUtf8());
        // Two seconds for each alarm to bring a picture before the next is sent; the outer
        // deadline limits the attempts as a whole.
        for (const QDeadlineTimer giro(2000); !unFotogramma() && !giro.hasExpired();) {
            sim.p.waitForReadyRead(50);
            registro += sim.p.readAllStandardError();
        }
    }
    EXPECT_TRUE(unFotogramma()) << [&] {
        QFile log(stazione + QStringLiteral("dati/corvel.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().right(2000).toStdString() : std::string();
    }();
    QFile jpeg(fotogramma);
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    // FF D8 is the marker each JPEG file starts with.
    EXPECT_TRUE(jpeg.read(2) == QByteArray("\xFF\xD8", 2)) << "a JPEG picture";
    EXPECT_TRUE(SoloProprietario(fotogramma));
    // The alarm's shell command ran touch with the quoted file name as one argument.
    const QString toccato = stazione + QStringLiteral("warehouse alarm.txt");
    EXPECT_TRUE(attendi([&] { return QFileInfo::exists(toccato); })) << toccato.toStdString();
    // The loop above may have left any of the four zones in alarm, so all are restored before the
    // relay is expected to go off.
    for (int z = 1; z <= 4; ++z)
        sim.p.write(QStringLiteral("restore 1 %1\n").arg(z).toUtf8());
    EXPECT_TRUE(attendi([&] { return righeRelay().endsWith(QStringLiteral("W_48DIO_DO(0,0)")); }))
        << "the relay's undo flag switches it off on the restore";
    EXPECT_EQ(stazioneInCorso.p.state(), QProcess::Running);
}

// The demo's main map: its plan, an icon for every panel sector and one for every sensor, each
// bound to the key the station gives that sector or sensor and placed on the plan; below it, a
// drawing map of the offices with their sensors.
TEST_F(DemoStazione, ItsMainMapShowsEveryPanelSectorAndSensor) {
    const Esito esito = EseguiDemo(stazione);
    ASSERT_EQ(esito.Codice, 0) << esito.Errori.toStdString();
    // Before the maps: the icons are compared with keys from the online table, which Carica fills.
    Carica();
    maps::LoadListaTotaleMappe();
    ASSERT_EQ(maps::NumMappe, 2);
    const maps::RecordMappa& m = maps::TabMappe[1];
    EXPECT_TRUE(m.Main && m.Abilitato && m.Bmp);
    EXPECT_EQ(maps::IdxMainMappaLocale, 1);
    // The image is null when the file is missing or is no picture Qt can decode; its size is
    // needed for the positions below.
    const QImage piano(maps::PathFileMappa(1));
    ASSERT_FALSE(piano.isNull()) << maps::PathFileMappa(1).toStdString();
    EXPECT_TRUE(SoloProprietario(maps::PathFileMappa(1)));
    int sensori = 0, icone = 0, macro = 0;
    commands::LoadListaTotaleMacro();
    ASSERT_EQ(commands::NumMacro, 1);
    for (int codice = 1; codice <= 3; ++codice) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[panels::IndicePeriferica(1, codice)];
        for (int i = 1; i <= p.NumSensori; ++i)
            sensori += p.Sensori[i].NTipo != -1;
    }
    for (int i = 1; i <= m.NumItem; ++i) {
        const maps::RecordItemMappa& item = m.Items[i];
        SCOPED_TRACE(i);
        // Item positions are divided by 15 to reach the picture's pixels: a Left of 3000 lies at
        // pixel 200 and needs a plan at least 201 pixels wide.
        EXPECT_TRUE(item.Left >= 0 && item.Left / 15 < piano.width() && item.Top >= 0 &&
                    item.Top / 15 < piano.height());
        if (item.TipoItem == 9) {
            ++icone;
            EXPECT_EQ(item.IdxCentraleOnLine,
                      panelcomm::GetKeyZona(1, item.CodPeriferica, item.Elemento.Punto));
        } else if (item.TipoItem == 18) {
            ++macro; // a click runs the demo's macro
            EXPECT_EQ(item.IdMacro, commands::ListaMacro[1].IdMacro);
        } else {
            // Sensors are type 9 and macros type 18; whatever is left must be a sector, so an
            // unexpected kind of item stops the test.
            ASSERT_EQ(item.TipoItem, 10);
            // A panel without sectors has 0 in the item, but its key is asked for with 99; other
            // sectors are passed as they are, 2 as 2.
            EXPECT_EQ(
                item.IdxCentraleOnLine,
                panelcomm::GetKeyCentrale(1, item.CodPeriferica, item.Settore == 0 ? 99 : item.Settore));
            // Needed beside the comparison: if item and lookup both gave -1, for no key, they
            // would be equal and the icon bound to nothing.
            EXPECT_NE(item.IdxCentraleOnLine, -1);
        }
    }
    EXPECT_EQ(icone, sensori);
    EXPECT_EQ(macro, 1);
    // Two icons for the warehouse, one each for offices and shop, and the macro make five beside
    // the sensors. The total also rules out a sector icon missing, which the two counts above
    // would not notice.
    EXPECT_EQ(m.NumItem, sensori + 5) << "two warehouse floors, the offices, the shop and the macro";

    const maps::RecordMappa& d = maps::TabMappe[2];
    EXPECT_TRUE(!d.Bmp && d.Abilitato && !d.Main);
    EXPECT_EQ(d.Livello, 1);
    QFile svg(maps::PathFileMappa(2));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly)) << maps::PathFileMappa(2).toStdString();
    // The second map is a drawing, not a picture, so its file is searched as text for the group of
    // that name.
    EXPECT_TRUE(svg.readAll().contains("<g id=\"muri\""));
    EXPECT_TRUE(SoloProprietario(maps::PathFileMappa(2)));
    int uffici = 0;
    const panels::RecordPeriferica& p2 = panels::ListaPeriferiche[panels::IndicePeriferica(1, 2)];
    // Only sensors of sector 1 of panel 2 are counted, as this map shows that sector alone.
    for (int i = 1; i <= p2.NumSensori; ++i)
        uffici += p2.Sensori[i].NTipo != -1 && p2.Sensori[i].Settore == 1;
    EXPECT_EQ(d.NumItem, uffici + 1) << "the offices' sector and each of its sensors";
    for (int i = 1; i <= d.NumItem; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.Items[i].CodPeriferica, 2);
        EXPECT_NE(d.Items[i].IdxCentraleOnLine, -1);
    }
}

// The demo macro in the station's own routines: its items run in order, the relay at once and the
// panel commands onto the line's queue; the shift operator's rights keep out the command whose
// category asks for his password.
TEST_F(DemoStazione, TheClosingRoundRunsItsItemsInOrderWithinEachOperatorsRights) {
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);
    Carica();
    // Must come before any macro runs: the panel commands go into StatoLinks of the line's node,
    // where the test reads them back.
    links::InitStatoLinks(); // the lines' command queues
    links::SetTipiLinkPresenti();
    platform::Settings::Load(stazione + QStringLiteral("corvel.ini"));
    actuators::AvvioSchedeRelay();
    commands::LoadComandi();
    commands::LoadListaTotaleMacro();
    ASSERT_EQ(commands::NumMacro, 1);
    const commands::RecordMacro& m = commands::ListaMacro[1];
    EXPECT_EQ(m.Descrizione, QStringLiteral("Closing round"));
    ASSERT_EQ(m.NumItem, 3);
    // Asserted here because the loop below uses the card's pointer without testing it.
    ASSERT_NE(actuators::SchedaRelay(1), nullptr);
    const int nodo = NodoRvx();
    ASSERT_GT(nodo, 0);
    const int magazzino = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 1, 1);
    const int uffici = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 2, 1);
    ASSERT_GT(magazzino, 0);
    ASSERT_GT(uffici, 0);
    // Items 2 and 3 are the panel commands, warehouse before offices; the queue has to show them
    // in this order.
    EXPECT_EQ(m.Items[2].IdxCentraleOnLine, magazzino);
    EXPECT_EQ(m.Items[3].IdxCentraleOnLine, uffici);
    // Empties the line's queue and returns each command as key:command:operator, so key 7 with
    // command 2 by 0001 reads 7:2:0001. An empty text ends the queue; a text that cannot be
    // decoded is taken out but not listed.
    const auto coda = [&] {
        QStringList c;
        core::BufferTesti& b = links::StatoLinks[nodo].CodaComandi;
        for (QString t; !(t = core::LeggiBufferTesti(b)).isEmpty();)
            if (const auto s = events::LeggiStringaComando(t))
                c << QStringLiteral("%1:%2:%3").arg(s->Key).arg(s->Comando).arg(s->Operatore);
        return c;
    };
    // The same two commands are expected for both operators, in the same order; only the operator
    // code at the end differs.
    const struct {
        const char* operatore;
        QStringList comandi;
    } casi[] = {
        {"0001", {QStringLiteral("%1:2:0001").arg(magazzino), QStringLiteral("%1:2:0001").arg(uffici)}},
        {"0002", {QStringLiteral("%1:2:0002").arg(magazzino), QStringLiteral("%1:2:0002").arg(uffici)}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.operatore);
        // Loaded straight into the current operator, the one EseguiMacro then runs for, as the
        // code in the queued commands shows.
        ASSERT_TRUE(
            operators::LoadOperatore(QString::fromLatin1(c.operatore), operators::OperatoreCorrente, true));
        // Relay off and queue emptied before each run, or the second operator would pass on what
        // the first had left behind.
        actuators::DisattivaRelay(1, 2);
        coda();
        commands::EseguiMacro(1);
        EXPECT_TRUE(actuators::SchedaRelay(1)->Relays[2].stato) << "the yard lights";
        EXPECT_EQ(coda(), c.comandi);
    }
}

} // namespace
