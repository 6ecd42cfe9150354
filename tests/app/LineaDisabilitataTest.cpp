// The demo station, with a Vendrasol line added by its installer, started as the program starts it:
// the operator disables a serial line from its connection window and the panels it served are
// reported lost at once: within a second, an event-21 row and a reception entry per panel, and the
// event held by every sector of it.
#include "core/GlobaliCore.h"
#include "events/ListeRicezione.h"
#include "events/RigheEventi.h"
#include "events/finestre/FrmRicezione.h"
#include "links/DatabaseLinks.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "links/finestre/FrmConnSER.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/DatabasePeriferiche.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/ServiziPeriferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Settings.h"
#include "platform/dao/Dao.h"
#include "support/PtySordo.h"
#include "support/StazioneDemo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

using platform::dao::Database;

constexpr int PannelloVds = 10; // the added Vendrasol panel, in slot 1 of its line

class LineaDisabilitata : public testsupport::StazioneDemo {
protected:
    void SetUp() override {
        StazioneDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(AggiungiLineaVds());
        // The lines' devices: ports that open (nobody answers on them).
        ASSERT_FALSE(linea.Percorso().isEmpty());
        ASSERT_FALSE(lineaVds.Percorso().isEmpty());
        platform::Settings::SetValue("serial/COM1", linea.Percorso());
        platform::Settings::SetValue("serial/COM4", lineaVds.Percorso());
        // The station starts again on its files, as after the installer's change.
        Chiudi();
        bianco = std::make_unique<app::Bianco>();
        bianco->Carica();
        ASSERT_NE(principale(), nullptr);
        ASSERT_TRUE(panels::EsistePeriferica(links::WksLocale.IdWKS, PannelloVds));
        Accedi();
    }

    // A Vendrasol line with one panel, stored as the line and panel settings windows store them.
    void AggiungiLineaVds() {
        panels::RecordPeriferica p;
        panels::clearperiferica(links::WksLocale.IdWKS, PannelloVds, p);
        p.tipo = 11;
        p.descrizione = QStringLiteral("Bank");
        panels::DimensionaPeriferica(p);
        p.Settori[0].Descrizione = p.descrizione;
        p.Settori[0].Attivo = !panels::HaSettori(p.tipo);
        ASSERT_TRUE(panels::SavePeriferica(p));

        links::RecordSeriale s;
        links::InitSeriale(s);
        s.IdSeriale = 2;
        s.Tipo = QStringLiteral("VDS");
        s.Descrizione = QStringLiteral("Bank line");
        s.Porta = 4;
        links::DimensionaVoci(s.Slot, s.NumSlot, 1, [](links::RecordPerifericaSeriale&) {});
        links::InitPerifericaSeriale(s.Slot[1], s.IdSeriale, 1);
        s.Slot[1].CodPeriferica = PannelloVds;
        links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, s);
        links::SaveLinks();
    }

    void Chiudi() {
        QList<QPointer<QWidget>> finestre;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != bianco.get() && w != principale() && w->parent() == nullptr) finestre << w;
        for (const QPointer<QWidget>& w : finestre)
            delete w.data();
        bianco.reset();
    }

    static int NodoDelTipo(links::TipoLink tipo) {
        for (int n = 1; n <= links::NumNodiLinks && n < links::NodiLinks.size(); ++n)
            if (links::NodiLinks[n].Tipo == tipo) return n;
        return 0;
    }

    // The operator clicks the line's icon, then Disable in its connection window.
    void DisabilitaDallaFinestra(int nodo) {
        QLabel* icona = principale()->ImgRicevitore(nodo);
        ASSERT_NE(icona, nullptr);
        QTest::mouseClick(icona, Qt::LeftButton);
        links::FrmConnSER* f = links::FrmConnSER::Aperta();
        ASSERT_NE(f, nullptr) << "node " << nodo;
        ASSERT_EQ(f->Nodo(), nodo);
        ASSERT_TRUE(f->Disabilita()->isVisible());
        ASSERT_TRUE(f->Disabilita()->isEnabled());
        QTest::mouseClick(f->Disabilita(), Qt::LeftButton);
        EXPECT_FALSE(links::StatoLinks[nodo].Abilitato);
        f->close();
    }

    // The last row of the event table so far.
    static qint64 UltimaRiga() {
        events::AttendiRigheEventi();
        Database db = Database::Open(core::PathDati + "eqarn.mdb", true);
        platform::dao::Recordset rs = db.OpenRecordset(QStringLiteral("SELECT max(rowid) AS n FROM eventi"),
                                                       platform::dao::RecordsetType::Snapshot);
        const qint64 n = rs.IsOpen() && rs.RecordCount() > 0 ? rs.Field("n").toLongLong() : 0;
        rs.Close();
        db.Close();
        return n;
    }
    // Event-21 rows of this station after row `dopo`, panel -> sectors.
    static QMap<int, QList<int>> Righe21(qint64 dopo) {
        events::AttendiRigheEventi();
        QMap<int, QList<int>> righe;
        Database db = Database::Open(core::PathDati + "eqarn.mdb", true);
        platform::dao::Recordset rs = db.OpenRecordset(
            QStringLiteral(
                "SELECT * FROM eventi WHERE TipoEvento=21 AND ServId=? AND rowid>? ORDER BY rowid"),
            platform::dao::RecordsetType::Snapshot, {links::WksLocale.IdWKS, dopo});
        for (bool ok = rs.IsOpen() && rs.RecordCount() > 0 && rs.MoveFirst(); ok && !rs.Eof();
             ok = rs.MoveNext())
            righe[rs.Field("CodPeriferica").toInt()] << rs.Field("NumSettore").toInt();
        rs.Close();
        db.Close();
        return righe;
    }

    // The panels whose event 21 the reception window lists.
    static QSet<int> PannelliInRicezione() {
        QSet<int> p;
        if (!events::FrmRicezione::Aperta()) return p;
        events::PerOgniRiga([&](const events::RigaListaEventi& r) {
            if (r.Codice == 21 && !r.Ripristinata && panelcomm::IsKeyValida(r.Key))
                p.insert(panelcomm::ListaCentraliOnLine[r.Key].CodPeriferica);
        });
        return p;
    }

    // Waits up to a second of the running station (its timers fire as they would) for `fatto`.
    bool EntroUnSecondo(const std::function<bool()>& fatto) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 1000) {
            if (fatto()) return true;
            QTest::qWait(20);
        }
        return fatto();
    }

    // The panel's sector keys (sector 0's for a panel without sectors) that do not hold event 21.
    static QList<int> SettoriSenza21(int codice) {
        const int idx = panels::IndicePeriferica(links::WksLocale.IdWKS, codice);
        if (idx <= 0) return {-1};
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        QList<int> senza;
        int settori = 0;
        for (int k = 0; k <= panels::MaxSettori && k < static_cast<int>(p.KeySettore.size()); ++k) {
            const int key = p.KeySettore[static_cast<size_t>(k)];
            if (key <= 0) continue;
            ++settori;
            if (!panelcomm::IsEventoAttivoKey(key, 21)) senza << k;
        }
        return settori ? senza : QList<int>{-1};
    }

    testsupport::PtySordo linea, lineaVds;
};

TEST_F(LineaDisabilitata, DisablingTheRvxLineReportsEachOfItsThreePanelsLostInEverySector) {
    const int rvx = NodoDelTipo(links::TipoLink::RVX);
    ASSERT_GT(rvx, 0);
    ASSERT_TRUE(links::StatoLinks[rvx].Avviato) << "the RVX line's port opens";
    const qint64 prima = UltimaRiga();

    ASSERT_NO_FATAL_FAILURE(DisabilitaDallaFinestra(rvx));
    QMap<int, QList<int>> righe;
    EXPECT_TRUE(EntroUnSecondo([&] {
        righe = Righe21(prima);
        return righe.size() == 3 && PannelliInRicezione() == QSet<int>({1, 2, 3});
    })) << "rows of "
        << righe.size() << " panels, " << PannelliInRicezione().size() << " listed";
    // One row and one entry per panel; the event holds every sector of it.
    for (int codice : {1, 2, 3}) {
        EXPECT_EQ(righe.value(codice).size(), 1) << "panel " << codice;
        EXPECT_TRUE(SettoriSenza21(codice).isEmpty()) << "panel " << codice;
    }
    int chiavi = 0;
    for (int key : panels::ListaPeriferiche[panels::IndicePeriferica(links::WksLocale.IdWKS, 1)].KeySettore)
        chiavi += key > 0;
    EXPECT_EQ(chiavi, 2) << "the warehouse has two sectors, both lost";
    EXPECT_FALSE(righe.contains(PannelloVds)) << "the other line's panel is still watched";
}

TEST_F(LineaDisabilitata, DisablingAVendrasolLineReportsItsPanelLost) {
    const int vds = NodoDelTipo(links::TipoLink::VDS);
    ASSERT_GT(vds, 0);
    ASSERT_TRUE(links::StatoLinks[vds].Avviato) << "the Vendrasol line runs on its driver";

    const qint64 prima = UltimaRiga();
    ASSERT_NO_FATAL_FAILURE(DisabilitaDallaFinestra(vds));
    QMap<int, QList<int>> righe;
    EXPECT_TRUE(EntroUnSecondo([&] {
        righe = Righe21(prima);
        return righe.contains(PannelloVds) && PannelliInRicezione().contains(PannelloVds);
    })) << righe.size();
    EXPECT_EQ(righe.value(PannelloVds).size(), 1);
    EXPECT_TRUE(SettoriSenza21(PannelloVds).isEmpty());
    EXPECT_EQ(righe.keys(), QList<int>{PannelloVds}) << "the RVX line's panels are not touched";
}

} // namespace
