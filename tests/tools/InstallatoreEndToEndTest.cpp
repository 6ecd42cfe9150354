// An installer on the demo station: a panel of each family made in the settings windows and saved,
// the maker's panel put on the RVX line; the station started on the folder polls it on the panel
// simulator with its sectors and zones, and after the station stops the folder reads back every
// panel with its parts and descriptions.
#include "ProgrammiStazione.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/GlobaliOperatori.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/finestre/FinestrePeriferiche.h"
#include "panels/finestre/FormSlot.h"
#include "panels/finestre/FrmImpPeriferiche.h"
#include "panels/finestre/FrmImpSettore.h"
#include "panels/finestre/FrmLPeriferiche.h"
#include "panels/finestre/FrmLSettori.h"
#include "panels/finestre/FrmNmNumero.h"
#include "panels/finestre/FrmNmPeriferica.h"
#include "panels/finestre/frmLineaConv.h"
#include "panels/finestre/frmSens.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace panels;
using testtools::AvviaSimulatore;
using testtools::EseguiDemo;
using testtools::kAttesaMs;
using testtools::ProcessoFiglio;
using testtools::Programma;

constexpr int EventoInserito = 4;     // armed total
constexpr int EventoAllarmeZona = 12; // zone alarm of an armed area
constexpr int CodiceGioielleria = 4;  // the maker's panel, on slot 4 of the demo's RVX line

void Clicca(QWidget* finestra, const char* nome) {
    ASSERT_NE(finestra, nullptr) << nome;
    auto* b = finestra->findChild<QAbstractButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr) << nome;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << nome;
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
}

void Scrivi(QLineEdit* e, const QString& testo) {
    ASSERT_NE(e, nullptr);
    e->selectAll();
    QTest::keyClicks(e, testo);
}

int RigheEvento(const QString& eqarn, int tipo, int codPeriferica, int settore, int zona) {
    platform::dao::Database db = platform::dao::Database::Open(eqarn, true);
    if (!db.IsOpen()) return -1;
    platform::dao::Recordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM eventi WHERE TipoEvento=? AND CodPeriferica=? AND "
                                        "NumSettore=? AND NumZona=?"),
                         platform::dao::RecordsetType::Snapshot, {tipo, codPeriferica, settore, zona});
    const int n = rs.IsOpen() ? rs.RecordCount() : -1;
    rs.Close();
    db.Close();
    return n;
}

class InstallatoreEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        stazione = dir.Path() + QStringLiteral("demo/");
        testsupport::ResetTutto();
    }
    void TearDown() override {
        ChiudiFinestrePeriferiche();
        QApplication::processEvents();
        testsupport::ResetTutto();
    }
    // The folder as the station reads it when it starts.
    void Carica() {
        testsupport::ResetTutto();
        core::PathBase = stazione;
        core::PathDati = stazione + QStringLiteral("dati/");
        links::LoadLinks();
        LoadListaTotalePeriferiche();
    }
    // The settings windows as the installer has them: English texts, the right to set panels up,
    // and every panel family offered, whatever lines this station has.
    void PreparaFinestre() {
        Carica();
        auto& testi = platform::TestiLingua::Istanza();
        testi.Inizializza(800, stazione);
        testi.SelezionaLingua(2);
        operators::OperatoreCorrente.Accessi[1] = -1;
        using namespace links;
        LinkRvxPresente = LinkTvcPresente = LinkZntPresente = LinkVdsPresente = LinkRftPresente = true;
        events::MaxCodEvento = 125;
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        for (int c = 1; c <= 30; ++c)
            events::CodiciEvento[c].EventodiZona = true;
    }
    // A new panel through the list and the code prompt: the settings window on it.
    static FrmImpPeriferiche* Nuova(int codice, int tipo, const QString& descrizione) {
        if (!FrmLPeriferiche::Istanza()) MostraFrmLPeriferiche();
        Clicca(FrmLPeriferiche::Istanza(), "NuovaPerButton");
        FrmNmPeriferica* nm = FrmNmPeriferica::Istanza();
        if (!nm) return nullptr;
        Scrivi(nm->NmPeriferica(), QStringLiteral("%1").arg(codice, 3, 10, QLatin1Char('0')));
        Clicca(nm, "ContinuaNumPerButton");
        FrmImpPeriferiche* f = FrmImpPeriferiche::Istanza();
        if (!f) return nullptr;
        Scrivi(f->Descrizione(), descrizione);
        QTest::mouseClick(f->Tipo(tipo), Qt::LeftButton);
        return f;
    }
    // A sensor through the add button, the number prompt and the sensor window; its sector when
    // the type has sectors.
    static void AggiungiSensore(FrmImpPeriferiche* f, const QString& descrizione, const QString& settore) {
        f->Schede()->setCurrentIndex(2);
        Clicca(f, "AggiungiSensoreButton");
        Clicca(FrmNmNumero::Istanza(), "ContinuaNumSensButton");
        frmSens* s = frmSens::Istanza();
        ASSERT_NE(s, nullptr);
        Scrivi(s->findChild<QLineEdit*>("DescrSensore"), descrizione);
        if (!settore.isEmpty()) {
            Scrivi(s->Settore(), settore);
            s->LasciaSettore();
        }
        Clicca(s, "RegSensoreButton");
    }
    // Sector `n` (1-based) named, enabled and given its access code in the sector editor.
    static void ImpostaSettore(FrmImpPeriferiche* f, int n, const QString& descrizione,
                               const QString& codice) {
        f->Schede()->setCurrentIndex(1);
        Clicca(f, "SettoriButton");
        FrmLSettori* ls = FrmLSettori::Istanza();
        ASSERT_NE(ls, nullptr);
        ls->ListaSettori()->setCurrentRow(n - 1);
        Clicca(ls, "ApriSettoreButton");
        FrmImpSettore* is = FrmImpSettore::Istanza();
        ASSERT_NE(is, nullptr);
        Scrivi(is->Descrizione(), descrizione);
        auto* abilitato = is->findChild<QCheckBox*>(QStringLiteral("Abilitato"));
        ASSERT_NE(abilitato, nullptr);
        abilitato->setChecked(true);
        if (is->CorniceCodiceUso()->isVisibleTo(is)) Scrivi(is->CodiceUso(), codice);
        Clicca(is, "RegistraSettoreButton");
        Clicca(ls, "ChiudiButton");
    }
    // What the installer does in the windows: one panel of each family, saved.
    void CreaNelleFinestre() {
        PreparaFinestre();
        ASSERT_TRUE(MostraFrmLPeriferiche());

        // The maker's panel with sectors: two areas with their zones.
        FrmImpPeriferiche* f = Nuova(CodiceGioielleria, 1, QStringLiteral("Gioielleria"));
        ASSERT_NE(f, nullptr);
        ImpostaSettore(f, 1, QStringLiteral("Negozio"), QStringLiteral("4321"));
        ImpostaSettore(f, 2, QStringLiteral("Laboratorio"), QStringLiteral("4321"));
        AggiungiSensore(f, QStringLiteral("Vetrina"), QStringLiteral("1"));
        AggiungiSensore(f, QStringLiteral("Banco"), QStringLiteral("2"));
        // The panel's own code is four digits too, as typed.
        f->Schede()->setCurrentIndex(1);
        if (f->Cornice("FrmCodiceUso")->isVisibleTo(f)) Scrivi(f->CodiceUso(), QStringLiteral("4321"));
        Clicca(f, "RegistraPerButton");

        // Zentar: a named sector and a sensor in another one.
        f = Nuova(11, 9, QStringLiteral("Magazzino"));
        ASSERT_NE(f, nullptr);
        ImpostaSettore(f, 2, QStringLiteral("Uffici"), QString());
        ImpostaSettore(f, 3, QStringLiteral("Carico"), QString()); // a sensor goes in an enabled sector only
        AggiungiSensore(f, QStringLiteral("Varco"), QStringLiteral("3"));
        Clicca(f, "RegistraPerButton");

        // Radio receiver: a sensor with its serial number.
        f = Nuova(12, 12, QStringLiteral("Radio"));
        ASSERT_NE(f, nullptr);
        f->Schede()->setCurrentIndex(2);
        Clicca(f, "AggiungiSensoreButton");
        Clicca(FrmNmNumero::Istanza(), "ContinuaNumSensButton");
        ASSERT_NE(frmSens::Istanza(), nullptr);
        Scrivi(frmSens::Istanza()->findChild<QLineEdit*>("DescrSensore"), QStringLiteral("Telecomando"));
        Scrivi(frmSens::Istanza()->NumSeriale(), QStringLiteral("87654321"));
        Clicca(frmSens::Istanza(), "RegSensoreButton");
        Clicca(f, "RegistraPerButton");

        // Slot panel: a slot with a named conventional line.
        f = Nuova(20, 3, QStringLiteral("Fabbrica"));
        ASSERT_NE(f, nullptr);
        f->Schede()->setCurrentIndex(1);
        f->ListaSlots()->setCurrentRow(0);
        Clicca(f, "ApriSlot");
        FormSlot* fs = FormSlot::Istanza();
        ASSERT_NE(fs, nullptr);
        Scrivi(fs->Descrizione(), QStringLiteral("Scheda A"));
        Scrivi(fs->CodEpromSlot(), QStringLiteral("a1"));
        QTest::mouseClick(fs->TipoSlot(0), Qt::LeftButton);
        fs->ListaLinee()->setCurrentRow(1);
        Clicca(fs, "ApriLinea");
        ASSERT_NE(frmLineaConv::Istanza(), nullptr);
        Scrivi(frmLineaConv::Istanza()->findChild<QLineEdit*>("DescrLinea"), QStringLiteral("Ingresso"));
        Clicca(frmLineaConv::Istanza(), "RegLineaButton");
        Clicca(fs, "ContinuaButton");
        Clicca(f, "RegistraPerButton");

        // Zone-list panel: a zone and an element of it.
        f = Nuova(30, 11, QStringLiteral("Centro"));
        ASSERT_NE(f, nullptr);
        f->Schede()->setCurrentIndex(3);
        Clicca(f, "AggiungiZonaButton");
        FrmNmNumero* nz = FrmNmNumero::Istanza();
        ASSERT_NE(nz, nullptr);
        Scrivi(nz->NmZona(), QStringLiteral("15"));
        Scrivi(nz->DescrZona(), QStringLiteral("Hall"));
        Clicca(nz, "ContinuaZonaButton");
        f->Schede()->setCurrentIndex(2);
        Clicca(f, "AggiungiSensoreButton");
        FrmNmNumero* ne = FrmNmNumero::Istanza();
        ASSERT_NE(ne, nullptr);
        Scrivi(ne->NmZona(), QStringLiteral("15"));
        Scrivi(ne->NmSens(), QStringLiteral("3"));
        Clicca(ne, "ContinuaNumSensButton");
        ASSERT_NE(frmSens::Istanza(), nullptr);
        Scrivi(frmSens::Istanza()->findChild<QLineEdit*>("DescrSensore"), QStringLiteral("Ascensore"));
        Clicca(frmSens::Istanza(), "RegSensoreButton");
        Clicca(f, "RegistraPerButton");

        EXPECT_EQ(FrmLPeriferiche::Istanza()->Lista()->count(), 8) << "three demo panels and five new";
        Clicca(FrmLPeriferiche::Istanza(), "ChiudiButton");
        ChiudiFinestrePeriferiche();
        QApplication::processEvents();
    }
    // The maker's panel on the free slot of the RVX line, as the line settings store it.
    void MettiSullaLinea() {
        Carica();
        ASSERT_EQ(links::Links.NumSeriali, 1);
        links::RecordSeriale& linea = links::Links.Seriali[1];
        ASSERT_GE(linea.NumSlot, CodiceGioielleria);
        links::RecordPerifericaSeriale& slot = linea.Slot[CodiceGioielleria];
        ASSERT_LE(slot.CodPeriferica, 0) << "the demo leaves slot 4 free";
        slot.CodPeriferica = CodiceGioielleria;
        slot.IdSeriale = linea.IdSeriale;
        slot.IdScheda = CodiceGioielleria;
        links::SaveLinks();
    }

    testsupport::TempDir dir;
    QString stazione;
};

} // namespace

TEST_F(InstallatoreEndToEnd, PanelsMadeInTheWindowsArePolledAfterARestartAndReadBackWithTheirParts) {
    const QString corvel = Programma(QString(), QStringLiteral("corvel"));
    const QString simulatore = Programma(QStringLiteral("tools/simpanel"), QStringLiteral("corvel-simpanel"));
    ASSERT_FALSE(corvel.isEmpty() || simulatore.isEmpty());
    ASSERT_EQ(EseguiDemo(stazione).Codice, 0);

    CreaNelleFinestre();
    if (HasFatalFailure()) return;
    MettiSullaLinea();
    if (HasFatalFailure()) return;
    testsupport::ResetTutto();

    // The demo maker writes the simulator's panel file from what is stored: the new panel is in it.
    const testtools::Esito demo = EseguiDemo(stazione);
    ASSERT_EQ(demo.Codice, 0) << demo.Errori.toStdString();
    {
        QFile cfg(stazione + QStringLiteral("simpanel.cfg"));
        ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
        EXPECT_TRUE(cfg.readAll().contains("slot=4 areas=1-2 zones=2 digits=2 code=4321 area1=1 area2=2"))
            << demo.Uscita.toStdString();
    }

    ProcessoFiglio sim;
    ASSERT_TRUE(AvviaSimulatore(sim, simulatore, stazione)) << sim.p.readAllStandardError().toStdString();
    ProcessoFiglio inEsercizio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    inEsercizio.p.setProcessEnvironment(ambiente);
    inEsercizio.p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    inEsercizio.p.setStandardOutputFile(QProcess::nullDevice());
    inEsercizio.p.start(corvel, {QStringLiteral("--station"), stazione});
    ASSERT_TRUE(inEsercizio.p.waitForStarted(kAttesaMs));

    QByteArray registro;
    const auto attendi = [&](const std::function<bool()>& fatto) {
        for (const QDeadlineTimer fine(kAttesaMs); !fatto() && !fine.hasExpired();) {
            sim.p.waitForReadyRead(100);
            registro += sim.p.readAllStandardError();
        }
        return fatto();
    };
    ASSERT_TRUE(attendi([&] { return registro.contains("panel 4 poll"); }))
        << registro.right(2000).toStdString();

    // Each area is the sector the windows enabled, each zone lands in the sector it was given.
    const QString eqarn = stazione + QStringLiteral("dati/eqarn.mdb");
    for (int settore : {1, 2}) {
        SCOPED_TRACE(settore);
        sim.p.write(QStringLiteral("arm 4 %1\n").arg(settore).toUtf8());
        EXPECT_TRUE(
            attendi([&] { return RigheEvento(eqarn, EventoInserito, CodiceGioielleria, settore, 0) >= 1; }));
        sim.p.write(QStringLiteral("alarm 4 %1\n").arg(settore).toUtf8());
        EXPECT_TRUE(attendi(
            [&] { return RigheEvento(eqarn, EventoAllarmeZona, CodiceGioielleria, settore, settore) >= 1; }));
    }
    EXPECT_EQ(inEsercizio.p.state(), QProcess::Running);
    inEsercizio.p.terminate();
    ASSERT_TRUE(inEsercizio.p.waitForFinished(kAttesaMs));

    // The folder after the station ran on it: every panel with its parts.
    Carica();
    const int idWks = links::WksLocale.IdWKS;
    RecordPeriferica p;
    ASSERT_TRUE(GetPeriferica(idWks, CodiceGioielleria, p));
    EXPECT_EQ(p.descrizione, "Gioielleria");
    EXPECT_EQ(p.tipo, 1);
    EXPECT_EQ(p.Settori[1].Descrizione, "Negozio");
    EXPECT_EQ(p.Settori[2].Descrizione, "Laboratorio");
    EXPECT_TRUE(p.Settori[1].Attivo && p.Settori[2].Attivo);
    EXPECT_FALSE(p.Settori[3].Attivo);
    EXPECT_EQ(p.Settori[2].CodiceUso, "4321");
    ASSERT_GE(p.NumSensori, 2);
    EXPECT_EQ(p.Sensori[1].Descrizione, "Vetrina");
    EXPECT_EQ(p.Sensori[1].Settore, 1);
    EXPECT_EQ(p.Sensori[2].Descrizione, "Banco");
    EXPECT_EQ(p.Sensori[2].Settore, 2);

    ASSERT_TRUE(GetPeriferica(idWks, 11, p));
    EXPECT_EQ(p.descrizione, "Magazzino");
    EXPECT_EQ(p.Settori[2].Descrizione, "Uffici");
    ASSERT_GE(p.NumSensori, 1);
    EXPECT_EQ(p.Sensori[1].Descrizione, "Varco");
    EXPECT_EQ(p.Sensori[1].Settore, 3);

    ASSERT_TRUE(GetPeriferica(idWks, 12, p));
    ASSERT_GE(p.NumSensori, 1);
    EXPECT_EQ(p.Sensori[1].Descrizione, "Telecomando");
    EXPECT_EQ(p.Sensori[1].NumSeriale, "87654321");

    ASSERT_TRUE(GetPeriferica(idWks, 20, p));
    ASSERT_GE(p.Slot.size(), 2);
    EXPECT_EQ(p.Slot[1].descrizione, "Scheda A");
    EXPECT_EQ(p.Slot[1].CodEprom, "ia1") << "a conventional slot";
    EXPECT_EQ(p.Slot[1].Sensori[2].Descrizione, "Ingresso");

    ASSERT_TRUE(GetPeriferica(idWks, 30, p));
    ASSERT_GE(p.NumZone, 1);
    EXPECT_EQ(p.Zone[1].NumZona, 15);
    EXPECT_EQ(p.Zone[1].Descrizione, "Hall");
    ASSERT_GE(p.Zone[1].NumElementi, 3);
    EXPECT_EQ(p.Zone[1].Elementi[3].Descrizione, "Ascensore");
}
