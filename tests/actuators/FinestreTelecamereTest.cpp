// The camera windows: the channel list and settings (saving hands the settings to the server's
// component; stray characters in number fields do not stop it), the camera panel (what the
// operator may view opens on a double-click); one screenshot each.
#include "AmbienteAttuatori.h"
#include "support/Foto.h"

#include "actuators/Telecamere.h"
#include "actuators/finestre/FrmImpVideoCamera.h"
#include "actuators/finestre/FrmLVideoCamera.h"
#include "actuators/finestre/FrmPannelloTelecamere.h"
#include "commands/finestre/SchedaAutomatici.h"
#include "events/GlobaliEventi.h"
#include "operators/GlobaliOperatori.h"
#include "platform/LanguageTexts.h"
#include "platform/telecamere/VisoreRegistrato.h"

#include "core/finestre/Controlli.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

using namespace actuators;
using testattuatori::AmbienteAttuatori;

namespace {

using testsupport::Foto;

// Every test starts with two servers in the global camera table: server 2 of station 1 and server
// 3 of station 4. One recorder stands behind all the viewers, so a test sees what the windows send
// by reading visore.Chiamate.
class FinestreTelecamereTest : public AmbienteAttuatori {
protected:
    void SetUp() override {
        AmbienteAttuatori::SetUp();
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::TestiLingua::Istanza().SelezionaLingua(2);
        // Viewer numbers 1 to 3 get the same recorder, so calls land in one list whichever of the
        // three a channel uses.
        for (int v = 1; v <= 3; ++v)
            platform::ImpostaVisoreTelecamere(v, &visore);
        // The two servers differ in station, type and TipoCamera. That gives the station filter
        // something to leave out, and the checks on TipoCamera a server to work with.
        for (int id : {2, 3}) {
            const int i = ++NumCamere;
            RecordCamera& c = *Camera(i);
            // The slot starts from a default record, so no field depends on what the global table
            // held before.
            c = {};
            c.IdWks = id == 2 ? 1 : 4;
            c.disponibile = true;
            c.idCamera = id;
            c.Tipo = id == 2 ? 3 : 1;
            c.NumCanali = NumCanaliTipo(c.Tipo);
            c.TipoCamera = id == 2 ? 2 : 0;
            // The clear runs once Tipo and NumCanali are known, and before the loop enables the
            // channels. Channels are counted from 1, so the loop ends at NumCanali itself.
            ClearCanaliCamera(i);
            for (int n = 1; n <= c.NumCanali; ++n)
                c.Canali[n].Abilitato = true;
        }
        Camera(1)->Canali[1].Descrizione = "Ingresso";
        // Index 0 is only a filler, as the maps are counted from 1. The list therefore has three
        // entries while NumMappe is 2.
        Camera(1)->Canali[1].Mappe = {PosizioneMappa{}, {"piano1.bmp", 100, 100}, {"piano2.bmp", 100, 100}};
        Camera(1)->Canali[1].NumMappe = 2;
    }
    void TearDown() override {
        // Windows a test leaves open, or that a failed ASSERT left behind, are deleted before the
        // base class takes down its part, so none reaches the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        AmbienteAttuatori::TearDown();
    }
    // Keeps each call as text, in the order of the calls. The tests compare whole lists, so an
    // extra or misplaced call fails as well as a missing one.
    platform::VisoreRegistrato visore;
};

TEST_F(FinestreTelecamereTest, TheSettingsOfAChannelGoToItsComponentAndAreSaved) {
    FrmLVideoCamera* lista = FrmLVideoCamera::Mostra();
    // Server 2 has four channels. The nine of server 3 belong to station 4 and must not add rows.
    ASSERT_EQ(lista->ListaVideoCameras()->count(), 4) << "only this station's server";
    // A row starts with the server's id and the channel number, two digits each, then the
    // description.
    EXPECT_EQ(lista->ListaVideoCameras()->item(0)->text(), "02-01 Ingresso");
    Foto(lista, "FrmLVideoCamera_en.png");
    lista->ListaVideoCameras()->setCurrentRow(0);
    lista->ClickApri();
    FrmImpVideoCamera* f = FrmImpVideoCamera::Istanza();
    ASSERT_NE(f, nullptr);
    // isHidden tells whether the field itself was hidden, not whether it can be seen, so the check
    // does not depend on which tab is in front.
    EXPECT_TRUE(f->Secondi()->isHidden());
    f->SalvaFile()->setChecked(true);
    EXPECT_FALSE(f->Secondi()->isHidden());
    f->FileName()->setText("ingresso.jpg");
    f->Secondi()->setText("5");
    f->AbilitaAutoPreset()->setChecked(true);
    f->Minuti()->setText("2");
    f->ChiudiPreset()->setText("3");
    EXPECT_EQ(f->ListaMappe()->count(), 2);
    // Row 0 is the map at index 1, piano1.bmp. Once it is removed piano2.bmp moves down from index
    // 2 to 1, which is checked after the save.
    f->ListaMappe()->setCurrentRow(0);
    f->ClickTogliMappa();
    EXPECT_EQ(f->ListaMappe()->count(), 1);
    Foto(f, "FrmImpVideoCamera_en.png");
    // The window is left on tab 2 on purpose: the first refusal below has to bring it back to tab
    // 0.
    f->SSTab1()->setCurrentIndex(2);
    Foto(f, "FrmImpVideoCamera_mappe_en.png");

    // What the channel cannot use is refused on the settings tab, as typed, and nothing is sent.
    const QString numero = "A number from 1 to %1";
    const QString nome = "A picture name ending in .jpg, without a folder: frames are saved in the station's "
                         "data folder";
    // Each row spoils one field while the others keep the good values typed above, so the message
    // can only come from the field named in the row.
    const struct {
        QLineEdit* campo;
        const char* testo;
        QString perche;
    } rifiuti[] = {
        {f->Secondi(), "5s", numero.arg(MaxSecondiCamera)},
        {f->Secondi(), "", numero.arg(MaxSecondiCamera)},
        {f->Minuti(), "x", numero.arg(MaxMinutiCamera)},
        {f->Minuti(), "0", numero.arg(MaxMinutiCamera)},
        {f->ChiudiPreset(), "999", numero.arg(MaxPresetCamera)},
        {f->FileName(), "../Links.mdb", nome},
        {f->FileName(), "/tmp/ingresso.jpg", nome},
        {f->FileName(), "frames/ingresso.jpg", nome},
        {f->FileName(), "..\\Links.jpg", nome},
        {f->FileName(), "DBQarn01.mdb", nome},
    };
    for (const auto& r : rifiuti) {
        // The good text is kept and put back at the end of the pass. Without that, the next row
        // would start with two bad fields and could get the wrong message.
        const QString prima = r.campo->text();
        r.campo->setText(QString::fromUtf8(r.testo));
        f->ClickRegistra();
        // Pending events run first, so that a close which was only queued would show in the next
        // check.
        QApplication::processEvents();
        // This must be an ASSERT: had the window closed, the checks that follow would use f after
        // its end.
        ASSERT_EQ(FrmImpVideoCamera::Istanza(), f) << r.testo;
        EXPECT_EQ(f->SSTab1()->currentIndex(), 0) << r.testo;
        EXPECT_EQ(f->RigaMessaggio()->text(), r.perche) << r.testo;
        EXPECT_EQ(r.campo->text(), QString::fromUtf8(r.testo)) << "kept as typed";
        EXPECT_TRUE(core::CampoSegnalato(r.campo)) << r.testo;
        r.campo->setText(prima);
    }
    Foto(f, "FrmImpVideoCamera_rifiuto_en.png");
    // Looked at once after all ten refusals, so a call sent by any one of them would fail here.
    EXPECT_TRUE(visore.Chiamate.isEmpty()) << visore.Chiamate.join(' ').toStdString();
    // The channel still has the name it had before the window opened; the refused names stayed in
    // the window.
    EXPECT_EQ(CanaleCamera(1, 1)->FileName, "Filename.jpg") << "nothing stored";

    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpVideoCamera::Istanza(), nullptr);
    // The order counts, as whole lists are compared. The 5 seconds go out first as 5 and then as
    // -5, the preset 3 goes out as typed, and the 2 minutes go out as -2.
    EXPECT_EQ(visore.Chiamate, (QStringList{"SalvataggioFrame(102,1,-1,ingresso.jpg,5)",
                                            "SalvataggioFrame(102,1,0,ingresso.jpg,-5)",
                                            "ImpostaPreset(102,1,0,3)", "ImpostaPreset(102,1,-1,-2)"}));
    const RecordVideoCamera& v = *CanaleCamera(1, 1);
    EXPECT_EQ(v.Secondi, 5);
    EXPECT_EQ(v.Minuti, 2);
    EXPECT_EQ(v.FileName, "ingresso.jpg");
    EXPECT_EQ(v.NumMappe, 1);
    EXPECT_EQ(v.Mappe[1].NomeFile, "piano2.bmp");
    auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB", true);
    // One channel was saved and one of its two maps removed, so each table holds a single row.
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM VideoCameras").RecordCount(), 1);
    EXPECT_EQ(db.OpenRecordset("SELECT * FROM Mappa").RecordCount(), 1);
}

// The ticks show and hide fields without moving the others; a channel never set shows numbers the
// save takes; a frame file another channel already saves to is refused, naming that channel.
TEST_F(FinestreTelecamereTest, NothingMovesUnderThePointerAndAFrameFileIsOneChannels) {
    // A reference into the global table, so the change to SalvaFile at the end of the test reaches
    // the lookup. The name differs from the one typed later only in upper and lower case, which
    // must still count as the same file.
    RecordVideoCamera& porta = Camera(1)->Canali[2];
    porta.Descrizione = "Porta";
    porta.SalvaFile = true;
    porta.FileName = "Ingresso.JPG";
    FrmImpVideoCamera* f = FrmImpVideoCamera::Mostra(1, 1);
    ASSERT_NE(f, nullptr);
    f->show();
    // The window is shown and its events run, so the layout has placed the fields before their
    // positions are taken as the reference.
    QApplication::processEvents();
    EXPECT_EQ(f->ChiudiPreset()->text(), "1");
    EXPECT_EQ(f->Secondi()->text(), "1");
    EXPECT_EQ(f->Minuti()->text(), "1");
    const QList<QWidget*> campi{f->SalvaFile(),
                                f->AbilitaChiudiPreset(),
                                f->AbilitaAutoPreset(),
                                f->ChiudiPreset(),
                                f->Minuti(),
                                f->Secondi(),
                                f->FileName(),
                                f->TipoSensore()};
    // Positions are measured from the window and not from each field's parent, so a shift of a
    // whole group shows too. The size is part of the rectangle, so a field that only grows or
    // shrinks also fails.
    auto posizioni = [&] {
        QList<QRect> r;
        for (QWidget* w : campi)
            r.append(QRect(w->mapTo(f, QPoint(0, 0)), w->size()));
        return r;
    };
    const QList<QRect> prima = posizioni();
    // The ticks add up from pass to pass and each state is compared with the same first layout, so
    // a small shift cannot build up unnoticed.
    for (QCheckBox* c : {f->SalvaFile(), f->AbilitaChiudiPreset(), f->AbilitaAutoPreset()}) {
        c->setChecked(true);
        QApplication::processEvents();
        EXPECT_EQ(posizioni(), prima) << c->objectName().toStdString();
    }
    // AbilitaChiudiPreset stays ticked, so the later save takes the closing preset with its shown
    // value of 1.
    f->AbilitaAutoPreset()->setChecked(false);
    f->SalvaFile()->setChecked(false);
    QApplication::processEvents();
    EXPECT_EQ(posizioni(), prima);

    f->SalvaFile()->setChecked(true);
    f->FileName()->setText("ingresso.jpg");
    f->ClickRegistra();
    QApplication::processEvents();
    ASSERT_EQ(FrmImpVideoCamera::Istanza(), f);
    EXPECT_EQ(f->RigaMessaggio()->text(), "Channel 02-02 Porta already saves its frames to this file");
    EXPECT_TRUE(core::CampoSegnalato(f->FileName()));
    Foto(f, "FrmImpVideoCamera_stesso_file_en.png");
    // The clash is found before anything is sent to the component, not after.
    EXPECT_TRUE(visore.Chiamate.isEmpty());
    // Saving a channel onto its own name is no clash; another name is taken with the preset shown.
    f->FileName()->setText("uscita.jpg");
    f->ClickRegistra();
    QApplication::processEvents();
    EXPECT_EQ(FrmImpVideoCamera::Istanza(), nullptr);
    EXPECT_EQ(CanaleCamera(1, 1)->ChiudiPreset, 1);
    EXPECT_EQ(CanaleCamera(1, 1)->FileName, "uscita.jpg");
    // Channel 1 holds this name itself, so asking on its own behalf finds no clash. Asked for
    // channel 2, the same name leads back to channel 1, and the upper case makes no difference.
    EXPECT_EQ(CanaleStessoFileFrame(1, 1, "USCITA.jpg"), "");
    EXPECT_EQ(CanaleStessoFileFrame(1, 2, "USCITA.jpg"), "02-01 Ingresso");
    // The name itself stays in porta.FileName. Only the tick is taken away, and that alone frees
    // the name.
    porta.SalvaFile = false;
    EXPECT_EQ(CanaleStessoFileFrame(1, 1, "ingresso.jpg"), "")
        << "a channel that saves no frames holds no name";
}

TEST_F(FinestreTelecamereTest, RecordedVideoAndFrameTriggersOnlyForTheKvrComponent) {
    events::MaxCodEvento = 5;
    // Codes count from 1 to 5, so the vector needs six entries. Only code 2 is given a text and
    // may activate something.
    events::CodiciEvento = QVector<events::RecordCodEvento>(6);
    events::CodiciEvento[2].NumLang = 601;
    events::CodiciEvento[2].EventoinAttivazione = true;
    FrmImpVideoCamera* f = FrmImpVideoCamera::Mostra(1, 2);
    ASSERT_NE(f, nullptr);
    commands::SchedaAutomatici* a = f->Automatici();
    // Server 2 was set up with TipoCamera 2. The preset stays available there, so the limit is on
    // the two recording options and not on the whole tab.
    EXPECT_FALSE(a->AttivaVideoRegistrato()->isEnabled()) << "TipoCamera 2";
    EXPECT_FALSE(a->AttivaSalvaFrame()->isEnabled());
    EXPECT_TRUE(a->AttivaPreset()->isEnabled());
    // The window is closed and the close carried out before TipoCamera changes, so the next window
    // is opened with the new value.
    f->close();
    QApplication::processEvents();

    Camera(1)->TipoCamera = 0;
    f = FrmImpVideoCamera::Mostra(1, 2);
    a = f->Automatici();
    EXPECT_TRUE(a->AttivaVideoRegistrato()->isEnabled());
    EXPECT_TRUE(a->AttivaSalvaFrame()->isEnabled());
    // A trigger with its camera options reaches the table on save.
    a->AggiungiAutomatico();
    a->NumPreset()->setText("12");
    // A trigger is built in steps, first the event with its camera options and then the device. It
    // is counted in Modifica after the second confirmation, and written to the table by
    // ClickRegistra.
    a->OkEventiAutomatico();
    f->SSTab1()->setCurrentIndex(1);
    Foto(f, "FrmImpVideoCamera_automatici_en.png");
    a->OkPerifericaAutomatico();
    ASSERT_EQ(a->Modifica().Numero(), 1);
    f->ClickRegistra();
    QApplication::processEvents();
    auto db = platform::dao::Database::Open(core::PathBase + "VideoCamera.MDB", true);
    // Channel 2 is the one opened by Mostra(1, 2), and the table keeps it as NumVideoCamera.
    auto rs = db.OpenRecordset("SELECT * FROM VideoCamera WHERE NumVideoCamera = 2");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Field("NumPreset").toInt(), 12);
    // Nobody typed 30: it is the number of seconds the new trigger started with.
    EXPECT_EQ(rs.Field("NumSecondi").toInt(), 30);
}

TEST_F(FinestreTelecamereTest, ThePanelOpensOnlyWhatTheOperatorMayView) {
    // All levels are cleared first, so the operator has no other right that could open a channel.
    operators::OperatoreCorrente.Livello.fill(0);
    operators::OperatoreCorrente.Livello[6] = 2; // camera viewing: the selected servers only
    operators::RecordAlcune a;
    // The selection names server 2 by its id and channel 1 by CodPeriferica. Channel 2 of the same
    // server is not listed, so Permessa(2) must be false.
    a.ServId = 2;
    a.CodPeriferica = 1;
    a.Flag.fill(true);
    operators::OperatoreCorrente.Alcune = {a};
    FrmPannelloTelecamere* p = FrmPannelloTelecamere::Mostra();
    // Four channels of server 2 and nine of server 3: unlike the channel list, the panel also has
    // icons for another station's server.
    ASSERT_EQ(NumIconePannelloTelecamere, 4 + 9);
    EXPECT_TRUE(p->Permessa(1));
    EXPECT_FALSE(p->Permessa(2));
    p->ClickIcona(1);
    EXPECT_EQ(p->CurrentTelecamere()->text(), "Ingresso");
    p->DoppioClickIcona(2);
    // Covers both actions above: a single click on a permitted icon only shows its name, and a
    // double-click on a forbidden one does nothing.
    EXPECT_TRUE(visore.Chiamate.isEmpty());
    p->DoppioClickIcona(1);
    EXPECT_EQ(visore.Chiamate, (QStringList{"ApriCanale(102,1,1)"}));
    Foto(p, "FrmPannelloTelecamere_en.png");
    // Viewing only with the password: the password window comes first, then command 71 opens it.
    visore.Chiamate.clear();
    // Index 6 is the same right as in Livello, and -1 stands for true.
    operators::OperatoreCorrente.SoloConPassword[6] = -1;
    p->DoppioClickIcona(1);
    EXPECT_TRUE(visore.Chiamate.isEmpty());
    EXPECT_EQ(operators::AzioneComando, 71);
    // Takes the place of the command run after the password. It gets no channel number, so it
    // depends on the double-click having kept the icon.
    EXPECT_TRUE(ApriTelecameraCliccata());
    EXPECT_EQ(visore.Chiamate, (QStringList{"ApriCanale(102,1,1)"}));
    p->close();
    QApplication::processEvents();
    // Closing the panel resets the shared icon count, so code that reads it afterwards finds no
    // icons.
    EXPECT_EQ(NumIconePannelloTelecamere, 0);
}

} // namespace
