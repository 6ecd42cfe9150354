// The maps of the demo station started in this process as the program starts it, driven as its
// operator drives them: the state of an analog line's channel lights the icon of that channel
// alone and the map window's event list stands on its newest event; a map whose picture is
// missing still has its icons placed in the placement editor, and saved; a map stored with a level
// the setup window's list does not offer keeps it when it is saved.
#include "app/finestre/frmMsg.h"
#include "app/finestre/frmbase.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "maps/DatabaseMappe.h"
#include "maps/IconeItem.h"
#include "maps/IconeMappe.h"
#include "maps/ModelloMappe.h"
#include "maps/finestre/EditorItemMappa.h"
#include "maps/finestre/FinestraMappa.h"
#include "maps/finestre/FrmImpMappa.h"
#include "maps/finestre/FrmLMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panelcomm/Smistamento.h"
#include "panels/DownloadPeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/Timer.h"
#include "platform/dao/Dao.h"
#include "platform/finestre/VisoreMappa.h"
#include "support/StazioneDemo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace maps;

QString CartellaSchermate() {
    const QString d = QStringLiteral(CORVEL_BINARY_DIR "/screenshots/");
    QDir().mkpath(d);
    return d;
}

void Clicca(QWidget* finestra, const char* nome) {
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MappeAssemblate : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Accedi();
    }
    void Menu(const char* voce) {
        QAction* a = principale()->Voce(QString::fromLatin1(voce));
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << voce;
        a->trigger();
        QApplication::processEvents();
    }
    // A map of this station stored as the setup window stores one: `items` sensor items of
    // panel 1 (sensors 1, 2, ...), the first at (1500, 1500) twips and each next 1500 to its right.
    static int MappaSalvata(const QString& descrizione, const QString& file, int livello, int items) {
        RecordMappa m;
        InitMappa(m, 0);
        m.IdMappa = NuovoIdMappa();
        m.Descrizione = descrizione;
        m.NomeFile = file;
        m.Livello = livello;
        m.Main = livello == 0;
        m.Abilitato = true;
        for (int i = 1; i <= items; ++i) {
            RecordItemMappa item;
            item.TipoItem = 9;
            item.CodPeriferica = 1;
            item.Settore = 1;
            panelcomm::IndirizzoElementoDaTipo(item.Elemento, 9, i);
            item.Left = float(1500 * i);
            item.Top = 1500;
            AppendiItem(m, item);
        }
        ++NumMappe;
        TabMappe.resize(NumMappe + 1);
        TabMappe[NumMappe] = m;
        SaveMappa(NumMappe);
        LoadListaTotaleMappe();
        return m.IdMappa;
    }
    static const RecordMappa* MappaId(int id) {
        for (int m = 1; m <= NumMappe; ++m)
            if (TabMappe[m].IdWks == links::WksLocale.IdWKS && TabMappe[m].IdMappa == id) return &TabMappe[m];
        return nullptr;
    }
    static int IndiceId(int id) {
        for (int m = 1; m <= NumMappe; ++m)
            if (TabMappe[m].IdWks == links::WksLocale.IdWKS && TabMappe[m].IdMappa == id) return m;
        return -1;
    }
    // The stored level of map `id`, read from this station's Mappe.mdb.
    static int LivelloSalvato(int id) {
        auto db = platform::dao::Database::Open(core::PathDati + "Mappe.mdb", true);
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Livello FROM Mappe WHERE IdMappa=?"),
                                   platform::dao::RecordsetType::Snapshot, {id});
        const int l = rs.IsOpen() && !rs.Eof() ? rs.Field(QStringLiteral("Livello")).toInt() : -999;
        rs.Close();
        db.Close();
        return l;
    }
    // The map list from the main window's menu, with the entry called `descrizione` opened in the
    // setup window.
    FrmImpMappa* ApriDallaLista(const QString& descrizione) {
        Menu("mnuMappe");
        FrmLMappe* l = FrmLMappe::Istanza();
        if (!l) return nullptr;
        const QList<QListWidgetItem*> voci = l->ListaMappe()->findItems(descrizione, Qt::MatchExactly);
        if (voci.size() != 1) return nullptr;
        l->ListaMappe()->setCurrentItem(voci.first());
        Clicca(l, "ApriMappaButton");
        return FrmImpMappa::Aperta();
    }
};

// A channel of an analog line (code 51, the channel excluded) lights the icon of that channel and
// no other of its panel: not the next point of the module, not the same point of another slot.
TEST_F(MappeAssemblate, AnAnalogChannelsStateLightsItsOwnIconOnlyAndTheListStandsOnTheNewestEvent) {
    // A panel of analog lines (type 3), code 6: slots 1 and 2 with two lines of two modules, the
    // first module of line 1 holding sensors 1 to 5; then on slot 5 of the RVX line.
    panels::RecordPeriferica p;
    panels::clearperiferica(links::WksLocale.IdWKS, 6, p);
    p.descrizione = "Caveau";
    p.tipo = 3;
    panels::DimensionaPeriferica(p);
    p.Settori[0].Descrizione = p.descrizione;
    p.Settori[0].Attivo = true;
    for (int slot : {1, 2}) {
        p.Slot[slot].Tipo = 1;
        panels::RecordModulo& m = p.Slot[slot].Linee[1].Moduli[1];
        m.NumSensori = 5;
        m.Sensori.resize(6);
        for (int s = 1; s <= 5; ++s) {
            m.Sensori[s].NumSensore = s;
            m.Sensori[s].NTipo = 1;
            m.Sensori[s].Descrizione = QStringLiteral("Canale %1.%2").arg(slot).arg(s);
        }
    }
    ASSERT_TRUE(panels::RegPeriferica(p, true));
    const int idx = panels::IndicePeriferica(links::WksLocale.IdWKS, 6);
    ASSERT_GT(idx, 0);
    panels::ListaPeriferiche[idx].Slot = p.Slot; // the record the station holds has the slots
    links::RecordSeriale* linea = nullptr;
    for (int i = 1; i <= links::Links.NumSeriali; ++i)
        if (links::Links.Seriali[i].Tipo == "RVX") linea = &links::Links.Seriali[i];
    ASSERT_NE(linea, nullptr);
    ASSERT_GE(linea->NumSlot, 5);
    linea->Slot[5].CodPeriferica = 6;
    panelcomm::ReLoadListaCentraliOnLine();
    const int key = panelcomm::GetKeyCentrale(links::WksLocale.IdWKS, 6, 0);
    ASSERT_GT(key, 0);

    // Its map: channel 2 of slot 1 (the one the event names), channel 3 beside it, and channel 2
    // of slot 2. Channel numbers: line, slot, module digit and point.
    QDir().mkpath(core::PathDati + "map");
    QImage pianta(480, 300, QImage::Format_RGB32);
    pianta.fill(QColor(250, 248, 240));
    ASSERT_TRUE(pianta.save(core::PathDati + "map/caveau.png"));
    RecordMappa m;
    InitMappa(m, 0);
    m.IdMappa = NuovoIdMappa();
    m.Descrizione = "Caveau";
    m.NomeFile = "caveau.png";
    m.Livello = 1;
    m.Abilitato = true;
    const int canali[] = {11002, 11003, 12002};
    for (int i = 0; i < 3; ++i) {
        RecordItemMappa item;
        item.TipoItem = 7;
        item.CodPeriferica = 6;
        panelcomm::IndirizzoElementoDaTipo(item.Elemento, 7, canali[i]);
        item.Left = float(1500 + 1500 * i);
        item.Top = 1500;
        AppendiItem(m, item);
    }
    ++NumMappe;
    TabMappe.resize(NumMappe + 1);
    TabMappe[NumMappe] = m;
    SaveMappa(NumMappe);
    LoadListaTotaleMappe();
    const int indice = IndiceId(m.IdMappa);
    ASSERT_NE(indice, -1);

    // The panel says channel 2 of slot 1 is excluded, then channel 5 of slot 2 (no icon of its own).
    panelcomm::EventoAllarme(QString(), key, 51, 11002);
    panelcomm::EventoAllarme(QString(), key, 51, 12005);
    for (int n = 0; n < 5; ++n)
        principale()->Tick().Fire();
    QApplication::processEvents();
    ASSERT_TRUE(MostraMappa(indice, 0));
    FinestraMappa* f = FinestraMappaAperta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->NumIcone(), 3);
    EXPECT_EQ(f->ListaEventi()->count(), 2) << "both events of the panel are mirrored";
    EXPECT_EQ(f->ListaEventi()->currentRow(), 1) << "the newest event is selected";

    const int stato = events::CodiciEvento[51].IconaEvento;
    ASSERT_GE(stato, 0);
    QLabel* icona = f->ImgSensMappa(1);
    const QImage escluso =
        PixmapIcona({InsiemeIcone::Generale, stato})
            .scaled(icona->width(), icona->height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .toImage();
    int conStato[4] = {};
    for (int passo = 0; passo < 4; ++passo) {
        f->Timer1Tick();
        for (int i = 1; i <= 3; ++i)
            if (f->ImgSensMappa(i)->pixmap().toImage() == escluso) ++conStato[i];
    }
    EXPECT_EQ(conStato[1], 2) << "the channel the panel named blinks: its state, its picture, ...";
    EXPECT_EQ(conStato[2], 0) << "the next channel of the module stays dark";
    EXPECT_EQ(conStato[3], 0) << "the same channel of another slot stays dark";
}

// The placement editor of a map whose picture is missing says so and still shows the icons at their
// places on an empty surface, where they can be placed; the setup window saves the new place.
TEST_F(MappeAssemblate, AMapWithoutItsPictureStillHasItsIconsPlacedInTheEditor) {
    const int id = MappaSalvata("Senza pianta", "manca.png", 2, 2);
    FrmImpMappa* imp = ApriDallaLista("Senza pianta");
    ASSERT_NE(imp, nullptr);
    Clicca(imp, "ApriMappa");
    frmMappaEditItem* e = frmMappaEditItem::Aperta();
    ASSERT_NE(e, nullptr);
    e->showNormal();
    e->resize(900, 560);
    QApplication::processEvents();
    app::frmMsg* msg = app::frmMsg::Aperta();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->Label1(), "errore in caricamento mappa");
    EXPECT_EQ(msg->Label2(), "manca.png");

    EXPECT_FALSE(e->PictMappa()->Aperto());
    EXPECT_GT(e->PictMappa()->width(), 600) << "the surface takes the free area of the window";
    EXPECT_GT(e->PictMappa()->height(), 300);
    ASSERT_EQ(e->NumIcone(), 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_TRUE(e->ImgSensMappa(i)->isVisible()) << i;
        EXPECT_EQ(e->ImgSensMappa(i)->pos(), QPoint(100 * i, 100)) << i;
        EXPECT_FALSE(e->ImgSensMappa(i)->pixmap().isNull()) << i;
    }
    e->raise();
    QApplication::processEvents();
    EXPECT_TRUE(e->grab().save(CartellaSchermate() + "frmMappaEditItem_senza_pianta.png"));

    // Icon 2 dragged to the point (400, 250) of the surface: its corner half an icon before.
    QTest::mousePress(e->ImgSensMappa(2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(e->Trascinando());
    QTest::mouseRelease(e->PictMappa(), Qt::LeftButton, {}, QPoint(400, 250));
    EXPECT_FALSE(e->Trascinando());
    const float h = float(e->LatoIcona() / 2);
    EXPECT_EQ(MappaInModifica.Items[2].Left, 400 * 15 - h);
    EXPECT_EQ(MappaInModifica.Items[2].Top, 250 * 15 - h);
    Clicca(e, "ChiudiMappaButton");
    Clicca(imp, "RegistraMappaButton");
    EXPECT_EQ(FrmImpMappa::Aperta(), nullptr);

    LoadListaTotaleMappe();
    const RecordMappa* salvata = MappaId(id);
    ASSERT_NE(salvata, nullptr);
    ASSERT_EQ(salvata->NumItem, 2);
    EXPECT_EQ(salvata->Items[2].Left, 400 * 15 - h);
    EXPECT_EQ(salvata->Items[2].Top, 250 * 15 - h);
    EXPECT_EQ(salvata->Items[1].Left, 1500) << "the other icon stays";
}

// A level the list does not offer (a deeper one, a negative one) is shown as an entry of its own
// and kept by the save; another level picked by the operator is stored as picked.
TEST_F(MappeAssemblate, AStoredLevelTheListDoesNotOfferIsShownAndKept) {
    for (const int livello : {7, -1}) {
        SCOPED_TRACE(livello);
        const QString nome = QStringLiteral("Dettaglio %1").arg(livello);
        const int id = MappaSalvata(nome, "manca.png", livello, 1);
        ASSERT_EQ(LivelloSalvato(id), livello);
        for (const bool cambia : {false, true}) {
            FrmImpMappa* imp = ApriDallaLista(nome);
            ASSERT_NE(imp, nullptr);
            QComboBox* c = imp->Livello();
            ASSERT_EQ(c->count(), 6);
            EXPECT_EQ(c->currentIndex(), 5);
            EXPECT_EQ(c->currentText(), QStringLiteral("Livello %1").arg(livello));
            if (cambia) c->setCurrentIndex(2);
            Clicca(imp, "RegistraMappaButton");
            EXPECT_EQ(FrmImpMappa::Aperta(), nullptr) << "saved and closed";
            EXPECT_EQ(LivelloSalvato(id), cambia ? 2 : livello);
            Clicca(FrmLMappe::Istanza(), "ChiudiButton");
        }
    }
    // A map of a level the list has opens on that entry, with no entry of its own.
    const int id = MappaSalvata("Piano", "manca.png", 3, 1);
    FrmImpMappa* imp = ApriDallaLista("Piano");
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->Livello()->count(), 5);
    EXPECT_EQ(imp->Livello()->currentIndex(), 3);
    Clicca(imp, "RegistraMappaButton");
    EXPECT_EQ(LivelloSalvato(id), 3);
}

} // namespace
