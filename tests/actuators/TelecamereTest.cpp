// Camera servers: the start-up calls to the three components in their order with their keys and
// signs, the servers of a linked station (no frame saving, no presets), VideoCamera.MDB (bounds,
// upgrade, own servers only) and the "W" actions.
#include "AmbienteAttuatori.h"

#include "actuators/GlobaliAttuatori.h"
#include "actuators/ServiziAttuatori.h"
#include "actuators/Telecamere.h"
#include "platform/telecamere/VisoreRegistrato.h"

#include <QFile>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

// Each test puts rows into VideoCamera.MDB with Esegui, or a server straight into the table in
// memory, then runs the loading and start-up functions. Recorders stand in for the three camera
// components, so the checks compare call texts, with the log and the file as further evidence.
// Rows have to be in the file before LoadListaCamere, and the list has to be loaded before
// AvvioTelecamere. Prendi empties a recorder as it reads it, so a later check sees only the calls
// made since.
class TelecamereTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        // Components are numbered from 1, so the array has four elements and the component number
        // is the index.
        for (int v = 1; v <= 3; ++v)
            platform::ImpostaVisoreTelecamere(v, &visori[v]);
    }
    // A failed ASSERT_TRUE leaves only this helper, not the calling test, which goes on and may
    // then fail on the missing row as well.
    void Esegui(const QString& sql) {
        auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB");
        ASSERT_TRUE(db.Execute(sql)) << db.LastError().Description.toStdString();
    }
    QStringList Prendi(int v) { return std::exchange(visori[v].Chiamate, {}); }
    platform::VisoreRegistrato visori[4];
};

TEST_F(TelecamereTest, TheStartUpDefinesEveryServerAndChannelInItsComponent) {
    // The server's key is station * 100 + server, so server 2 of station 1 becomes 102 and server
    // 3 becomes 103.
    Esegui("INSERT INTO Camera VALUES (2, 2, 'cam2.local', 'Ingresso', 'admin', 'segreta', 1, 2, 0, -1)");
    Esegui("INSERT INTO Camera VALUES (3, 3, 'cam3.local', 'Retro', 'u', 'p', 1, 5, 0, 0)");
    Esegui("INSERT INTO Camera VALUES (100, 3, 'x', 'Troppo', 'u', 'p', 1, 0, 0, 0)");
    Esegui("INSERT INTO VideoCameras VALUES (2, 1, -1, 'Porta', 0, -1, -1, -1, 'porta.jpg', 5, 3, -1, -1, 4, "
           "0)");
    // Server 3 has four channels, so this row for channel 12 has no place to go. It must neither
    // add a channel nor disturb the four: the checks below still find eight preset calls and no
    // channel 5.
    Esegui("INSERT INTO VideoCameras VALUES (3, 12, -1, 'Fuori', 0, -1, 0, 0, 'x.jpg', 5, 3, 0, 0, 0, 0)");
    LoadListaCamere();
    ASSERT_EQ(NumCamere, 2) << "a server number of 100 would share its key with another station's";
    EXPECT_TRUE(LogContiene("must be 1..99"));
    // The argument is the position in the loaded list, not the server number: position 1 holds
    // server 2.
    EXPECT_EQ(GetDescrCamera(1), "Z16 002 Ingresso");
    AvvioTelecamere();
    EXPECT_TRUE(TelecamereInizializzate);
    const QStringList nuovo = Prendi(platform::VisoreNewKVR);
    ASSERT_GE(nuovo.size(), 7);
    EXPECT_EQ(nuovo[0], "Inizializza(" + core::PathDati + ",0,0)");
    EXPECT_EQ(nuovo[1], "DefinisciServer(-102,2,Ingresso,cam2.local,admin,1,0)") << "ZOLT negates the key";
    // Only the definition carries the negated key; the calls for its channels use plain 102. Each
    // setting takes two calls told apart by the sign of the last value: preset 4 is the closing
    // preset, and -3 the three minutes before the return.
    EXPECT_EQ(
        nuovo.mid(2, 5),
        (QStringList{"SalvataggioFrame(102,1,-1,porta.jpg,5)", "SalvataggioFrame(102,1,-1,porta.jpg,-5)",
                     "ImpostaPreset(102,1,-1,4)", "ImpostaPreset(102,1,-1,-3)", "ApriCanale(102,1,2)"}));
    EXPECT_EQ(nuovo.filter("ApriCanale").size(), 1) << "only channels with Avvio open";
    // Sixteen channels with two calls each, so channels without a row in VideoCameras are set up
    // too. The four channels of the PLUX server give eight preset calls in the same way.
    EXPECT_EQ(nuovo.filter("SalvataggioFrame").size(), 32);
    const QStringList plux = Prendi(platform::VisorePLUX);
    EXPECT_TRUE(plux.contains("DefinisciServer(103,3,Retro,cam3.local,u,1,0)"));
    EXPECT_TRUE(plux.filter("SalvataggioFrame").isEmpty()) << "the PLUX component gets no frame saving";
    EXPECT_EQ(plux.filter("ImpostaPreset").size(), 8);
    EXPECT_FALSE(plux.join(' ').contains("segreta") || nuovo.join(' ').contains("segreta"));
    // Position 2 is server 3. Its channel 4 has no row and gets a default description with its
    // number in three digits; channel 5 is past the last one and gives a null pointer.
    EXPECT_EQ(CanaleCamera(2, 4)->Descrizione, "VideoCamera 004");
    EXPECT_EQ(CanaleCamera(2, 5), nullptr);
}

TEST_F(TelecamereTest, AFailingFrameOrPresetCallEndsTheStartUp) {
    Esegui("INSERT INTO Camera VALUES (2, 3, 'cam2.local', 'Ingresso', 'u', 'p', 1, 0, 0, 0)");
    Esegui("INSERT INTO Camera VALUES (3, 3, 'cam3.local', 'Retro', 'u', 'p', 1, 0, 0, 0)");
    // Channel 2 is marked to open at start-up, so an ApriCanale would be recorded if the start-up
    // went on after the failure.
    Esegui("INSERT INTO VideoCameras VALUES (2, 2, -1, 'Porta', 0, -1, 0, 0, 'x.jpg', 5, 3, 0, 0, 0, 0)");
    LoadListaCamere();
    for (const char* guasto : {"SalvataggioFrame", "ImpostaPreset"}) {
        SCOPED_TRACE(guasto);
        Prendi(platform::VisoreKVR);
        // The assignment replaces the previous failing call, so in the second pass the frame calls
        // succeed and the start-up gets as far as the presets.
        visori[platform::VisoreKVR].Guasto = {guasto};
        AvvioTelecamere();
        const QStringList kvr = Prendi(platform::VisoreKVR);
        EXPECT_EQ(kvr.filter(guasto).size(), 1) << "the first failing call is the last";
        EXPECT_TRUE(kvr.filter("ApriCanale").isEmpty());
        EXPECT_TRUE(kvr.filter("DefinisciServer(103").isEmpty()) << "later servers stay undefined";
        EXPECT_TRUE(LogContiene("Error AvvioTelecamere"));
    }
}

TEST_F(TelecamereTest, OldFilesAreUpgradedAndOnlyOwnServersAreWrittenBack) {
    Esegui("DROP TABLE VideoCameras");
    // This older layout lacks Minuti and Tipo, among other columns, and the row below leaves
    // FileName null. Loading has to supply 0 for the minutes and the default picture name.
    Esegui(
        "CREATE TABLE VideoCameras (idCamera SHORT, NumVideoCamera SHORT, Abilitato SHORT, Descrizione TEXT "
        "(50), "
        "DisAuto BIT, Avvio BIT, SalvaFile BIT, FileName TEXT (255), Secondi SHORT, AbilitaChiudiPreset BIT, "
        "ChiudiPreset SHORT)");
    Esegui("INSERT INTO VideoCameras VALUES (1, 2, -1, 'Vecchia', 0, 0, 0, NULL, 5, 0, 0)");
    Esegui("INSERT INTO Camera VALUES (1, 1, 'cam', 'Uno', 'u', 'p', 1, 0, 0, 0)");
    LoadListaCamere();
    LoadVideoCameras(1);
    EXPECT_EQ(CanaleCamera(1, 2)->Descrizione, "Vecchia");
    EXPECT_EQ(CanaleCamera(1, 2)->FileName, "Filename.jpg");
    EXPECT_EQ(CanaleCamera(1, 2)->Minuti, 0);
    {
        auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB", true);
        // A SELECT naming a column the table lacks does not open, so an open recordset proves that
        // both columns were added to the file.
        EXPECT_TRUE(db.OpenRecordset("SELECT Minuti, Tipo FROM VideoCameras").IsOpen())
            << "upgraded in place";
    }
    CanaleCamera(1, 2)->Minuti = 7;
    RegVideoCamera(1, 2);
    LoadVideoCameras(1);
    EXPECT_EQ(CanaleCamera(1, 2)->Minuti, 7);

    // A server of station 3 is added in memory only, beside the one own server from the file.
    // After saving, the Camera table must still hold one row.
    const int remoto = ++NumCamere;
    *Camera(remoto) = {};
    Camera(remoto)->IdWks = 3;
    Camera(remoto)->idCamera = 2;
    SaveCfgCamera();
    auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB", true);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Camera").RecordCount(), 1);
}

TEST_F(TelecamereTest, ALinkedStationsServersGetNoFrameSavingNorPresetsAndGoWhenUnavailable) {
    const int i = ++NumCamere;
    RecordCamera& c = *Camera(i);
    c = {};
    c.IdWks = 3;
    c.idCamera = 2;
    c.Tipo = 3;
    c.NumCanali = 4;
    // The server starts as unavailable, so the call below is a real change of state.
    // AvvioTelecamere has not run in this test, so that same call also has to initialise the
    // components.
    c.disponibile = false;
    ClearCanaliCamera(i);
    ImpostaCamereDisponibili(3, true);
    const QStringList kvr = Prendi(platform::VisoreKVR);
    EXPECT_EQ(kvr.filter("Inizializza").size(), 1);
    EXPECT_TRUE(TelecamereInizializzate);
    EXPECT_TRUE(kvr.contains("DefinisciServer(302,3,,,,0,0)"));
    // The third value, 0, switches frame saving off, and the preset call below does the same for
    // presets. Channel 4 is the last of the server's four, so the calls reached the whole range.
    EXPECT_TRUE(kvr.contains("SalvataggioFrame(302,4,0,,1)"));
    EXPECT_TRUE(kvr.contains("ImpostaPreset(302,4,0,-1)"));
    EXPECT_EQ(kvr.filter("ImpostaOperatore").value(0), "ImpostaOperatore(302)")
        << "the operator on shift follows";
    EXPECT_EQ(kvr.last(), "ImpostaOperatore(303)");
    EXPECT_TRUE(CamereVisibili);
    EXPECT_TRUE(links::LinkTlcPresente);
    ImpostaCamereDisponibili(3, false);
    EXPECT_FALSE(CamereVisibili);
    EXPECT_FALSE(links::LinkTlcPresente);
    // The linked server belongs to one component, yet all three must be told to close. Taking the
    // calls here also empties the recorders for the next steps.
    for (int v = 1; v <= 3; ++v)
        EXPECT_TRUE(Prendi(v).contains("ChiudiTutto()")) << v;

    ImpostaCamereDisponibili(3, true);
    EXPECT_TRUE(Prendi(platform::VisoreKVR).filter("Inizializza").isEmpty()) << "the components start once";
    // The text is W, an action letter, two digits of station, three of server and three of
    // channel. WS03002004 opens channel 4 of key 302 and WH closes it. Channel 5 is past the four
    // and server 9 is unknown, so the last two texts cause no call and one log line each.
    TestoDispositivoLink(1, 1, "WS03002004");
    TestoDispositivoLink(1, 1, "WH03002004");
    TestoDispositivoLink(1, 1, "WS03002005");
    TestoDispositivoLink(1, 1, "WS03009001");
    EXPECT_EQ(Prendi(platform::VisoreKVR), (QStringList{"ApriCanale(302,4,2)", "ChiudiCanale(302,4)"}));
    EXPECT_EQ(TestiLog().filter("RiceviMessaggioTelecamera").size(), 2);
}

} // namespace
