#pragma once
// Fixture of the online panel table tests: a data folder with a real event database, the error
// log in a file, every global reset, and small builders
// for panels, serial lines, boards and monitored servers. The services the table calls in other
// subsystems are recorded.
#include "app/Avvio.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <initializer_list>

namespace testcentrali {

struct ServiziRegistrati : panelcomm::ServiziCentrali {
    QList<int> Ripristini; // keys of the queued restore records
    QList<QPair<int, int>> Icone;
    QList<int> Nodi;
    int Viste = 0;
    int Collegamenti = 0;
    int Liste = 0;
    bool ConsumatoreOccupato = false; // the restore record stays on the queue

    void AccodaRipristinoPeriferica(int key) override {
        Ripristini << key;
        if (ConsumatoreOccupato)
            events::CodaEventi.Aggiungi(QStringLiteral("R%1").arg(panelcomm::TestoKey(key)));
    }
    void AddPerifericaSeIcona(int key, int icona) override { Icone << qMakePair(key, icona); }
    void AggiornaViste() override { ++Viste; }
    void CollegaViste() override { ++Collegamenti; }
    void AggiornaNodo(int nodo) override { Nodi << nodo; }
    void TrasmettiListeCentrali() override { ++Liste; }
};

struct Riga {
    int CodPeriferica, ServId, NumSettore, TipoEvento, NumZona, Stato;
    QString Ora;
    bool operator==(const Riga&) const = default;
};

class AmbienteCentrali : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        links::ResetLinks(); // the station record and the master connection take the program folder
        events::MaxCodEvento = 125;
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        panelcomm::ImpostaServiziCentrali(&servizi);
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        ASSERT_FALSE(events::ApriDbEventi());
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // A panel of this station with the given sectors enabled; returns its list index.
    static int Pannello(int codice, int tipo, std::initializer_list<int> settori = {}, int servId = 1) {
        panels::RecordPeriferica p;
        panels::clearperiferica(servId, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        for (int k = 0; k <= panels::MaxSettori; ++k) {
            p.Settori[k].Attivo = false;
            p.Settori[k].Descrizione = QStringLiteral("Settore %1").arg(k);
        }
        p.Settori[0].Attivo = !panels::HaSettori(tipo);
        for (const int k : settori)
            p.Settori[k].Attivo = true;
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }

    static int Nodo(const char* tipo, int id = 0) {
        links::RecordNodoLinks n;
        n.Tipo = links::ParseTipoLink(QLatin1String(tipo));
        n.Id = id;
        links::NodiLinks.resize(links::NumNodiLinks + 1);
        links::NodiLinks.append(n);
        return ++links::NumNodiLinks;
    }

    // A serial line of `slot` slots with its node; returns the node.
    static int Linea(const char* tipo, int slot = 31) {
        links::RecordSeriale l;
        links::InitSeriale(l);
        l.Tipo = QString::fromLatin1(tipo);
        l.IdSeriale = links::Links.NumSeriali + 1;
        for (int i = 1; i <= slot; ++i) {
            links::RecordPerifericaSeriale s;
            links::InitPerifericaSeriale(s, l.IdSeriale, i);
            links::AggiungiVoce(l.Slot, l.NumSlot, s);
        }
        const int indice = links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, l);
        return Nodo(tipo, indice);
    }
    static links::RecordPerifericaSeriale& Slot(int nodo, int slot) {
        return links::Links.Seriali[links::NodiLinks[nodo].Id].Slot[slot];
    }

    // A board of the TCP list with number `idScheda` and one panel; returns its index.
    static int Scheda(int idScheda, int codice) {
        links::RecordSchedaETH s;
        links::InitSchedaETH(s);
        s.Tipo = QStringLiteral("TCP");
        s.IdScheda = idScheda;
        s.CodPeriferica = codice;
        return links::AggiungiVoce(links::Links.SchedeTCP, links::Links.NumSchedeTCP, s);
    }

    // A monitored server with its panel list; returns the connection index.
    static int Server(int servId, std::initializer_list<int> codici) {
        links::RecordConnessione c;
        links::InitConnessione(c, links::ConnMonitor);
        c.ServId = servId;
        for (const int codice : codici) {
            links::RecordPerifericaTerminale v;
            v.CodPeriferica = codice;
            links::AggiungiVoce(c.Periferiche, c.NumPeriferiche, v);
        }
        return links::AggiungiVoce(links::Links.Monitor, links::Links.NumMonitor, c);
    }

    // The keys of a panel, sector by sector (-1 none).
    static std::array<int, 33> Keys(int idx) { return panels::ListaPeriferiche[idx].KeySettore; }
    static panelcomm::RecordCentraleOnLine& K(int key) { return panelcomm::ListaCentraliOnLine[key]; }

    static QList<Riga> Righe() {
        events::AttendiRigheEventi();
        QList<Riga> r;
        platform::dao::Recordset rs = events::DbEventi.Db.OpenRecordset(
            "SELECT * FROM eventi ORDER BY rowid", platform::dao::RecordsetType::Snapshot);
        for (bool ok = rs.RecordCount() > 0 && rs.MoveFirst(); ok && !rs.Eof(); ok = rs.MoveNext())
            r << Riga{rs.Field("CodPeriferica").toInt(), rs.Field("ServId").toInt(),
                      rs.Field("NumSettore").toInt(),    rs.Field("TipoEvento").toInt(),
                      rs.Field("NumZona").toInt(),       rs.Field("stato").toInt(),
                      rs.Field("oraEvento").toString()};
        return r;
    }

    QString Log() const {
        events::AttendiRigheEventi();
        QFile f(dir.File("corvel.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    ServiziRegistrati servizi;
};

inline std::array<int, 33> Settori(std::initializer_list<std::pair<int, int>> keys) {
    std::array<int, 33> a;
    a.fill(-1);
    for (const auto& [settore, key] : keys)
        a[settore] = key;
    return a;
}

} // namespace testcentrali
