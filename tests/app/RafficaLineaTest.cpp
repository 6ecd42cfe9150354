// A burst on a panel line: the line's tick drains it to its time budget and carries on at the
// next ticks, with the real decoder, event core and event database; nothing is lost, the rows keep
// the order of the texts and each drain's rows are on disk when it ends.
#include "panelcomm/CentraliOnLineAmbiente.h"

#include "app/CicloPrincipale.h"
#include "app/FrmComm.h"
#include "core/BufferTesti.h"
#include "events/CodiciEvento.h"
#include "events/RigheEventi.h"
#include "links/ComponentiLinea.h"
#include "panelcomm/Smistamento.h"
#include "platform/LimiteTempo.h"

namespace testcentrali {
namespace {

constexpr int Pannelli = 10;
constexpr int Codice = 10;
constexpr qint64 Ms = 1000000;

// The burst's texts, one per driver read: panel n % 10 + 1, zone n / 10 % 300 + 1.
struct Driver : links::ServiziComponentiLinea {
    int Totale = 0;
    int Dati = 0;
    static QString Testo(int n) {
        return QStringLiteral("Z%1E%2%3%4")
            .arg(n % Pannelli + 1, 3, 10, QLatin1Char('0'))
            .arg(Codice, 3, 10, QLatin1Char('0'))
            .arg(QLatin1String("01"))
            .arg(n / Pannelli % 300 + 1, 3, 10, QLatin1Char('0'));
    }
    QString LeggiTesto(links::FamigliaDriver, int) override {
        return Dati < Totale ? Testo(Dati++) : QString();
    }
};

// The real routing; every event costs 1 ms of the clock the test drives.
struct Costosi : panelcomm::ServiziSmistamento {
    qint64* Orologio = nullptr;
    void RegEventoRicevuto(const QString& ora, int key, int codice, int zona) override {
        *Orologio += Ms;
        ServiziSmistamento::RegEventoRicevuto(ora, key, codice, zona);
    }
};

int RigheSuDisco() {
    auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
    auto rs = db.OpenRecordset("SELECT COUNT(*) AS n FROM eventi", platform::dao::RecordsetType::Snapshot);
    return rs.IsOpen() && rs.MoveFirst() ? rs.Field("n").toInt() : -1;
}

class RafficaLinea : public AmbienteCentrali {
protected:
    void SetUp() override {
        AmbienteCentrali::SetUp();
        events::MaxTipoEvento = 125;
        events::RecordCodEvento& c = events::CodiciEvento[Codice];
        c.EventodiCentrale = c.EventodiZona = c.EventoinArchivio = true;
        costosi.Orologio = &orologio;
        panelcomm::ImpostaServiziSmistamento(&costosi);
        links::ImpostaServiziComponentiLinea(&driver);
        platform::Clock::ImpostaMonotono([this] { return orologio; });
        znt = Linea("ZNT", Pannelli);
        links::StatoLinks.resize(links::NumNodiLinks + 1);
        core::InitBufferTesti(links::StatoLinks[znt].BufferLinea, links::DimensioneBufferLinea);
        links::StatoLinks[znt].Avviato = true;
        for (int p = 1; p <= Pannelli; ++p) {
            Pannello(p, 8, {1});
            Slot(znt, p).CodPeriferica = p;
            ASSERT_EQ(panelcomm::AddKey(1, znt, p, links::NodiLinks[znt].Id, p, false), 1);
        }
    }
    void TearDown() override {
        app::FrmComm::Istanza().Reset();
        AmbienteCentrali::TearDown();
    }
    qint64 orologio = 0;
    Costosi costosi;
    Driver driver;
    int znt = 0;
};

TEST_F(RafficaLinea, TenThousandEventsGoOverManyTicksInOrderEachDrainCommitted) {
    driver.Totale = 10000;
    const core::BufferTesti& buffer = links::StatoLinks[znt].BufferLinea;
    int tick = 0;
    qint64 presaMassima = 0;
    bool committate = true;
    while ((driver.Dati < driver.Totale || buffer.Conta > 0) && tick < driver.Totale) {
        const qint64 inizio = orologio;
        app::FrmComm::Istanza().TickLinea(znt);
        if (++tick % 5 == 0) app::TickPrincipale();
        presaMassima = qMax(presaMassima, orologio - inizio);
        // Read through another connection: the drain's rows are on disk once it returns.
        if (tick % 25 == 0)
            committate =
                committate && events::RigheInSospeso() == 0 && RigheSuDisco() == driver.Dati - buffer.Conta;
    }
    EXPECT_TRUE(committate);
    EXPECT_EQ(buffer.Conta, 0);
    EXPECT_GE(tick, driver.Totale / platform::BudgetLavoroMs);
    EXPECT_LE(presaMassima, qint64(platform::BudgetLavoroMs) * Ms);
    EXPECT_LT(presaMassima, 50 * Ms);
    const QList<Riga> righe = Righe();
    ASSERT_EQ(righe.size(), driver.Totale);
    int fuoriPosto = 0;
    for (int n = 0; n < righe.size(); ++n)
        fuoriPosto += righe[n].CodPeriferica != n % Pannelli + 1 ||
                      righe[n].NumZona != n / Pannelli % 300 + 1 || righe[n].TipoEvento != Codice;
    EXPECT_EQ(fuoriPosto, 0);
    EXPECT_FALSE(Log().contains("error")) << Log().left(2000).toStdString();
}

} // namespace
} // namespace testcentrali
