#pragma once
// Fixture of the event core tests: program and data folder in a temp dir, the error log in a
// file, the language texts of data/lingue, the default print layout and per-event settings, a
// small online table built by hand, and the later windows' services recorded.
#include "app/Avvio.h"
#include "core/Configurazione.h"
#include "core/GlobaliCore.h"
#include "events/CodiciEvento.h"
#include "events/ElaborazioneEventi.h"
#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "events/RecordCodaEventi.h"
#include "events/RigheEventi.h"
#include "events/SchemaEventi.h"
#include "events/StatiEvento.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/Clock.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/LanguageTexts.h"
#include "platform/Printing.h"
#include "platform/dao/Dao.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include "support/LogErrori.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <initializer_list>

namespace testeventi {

// One code of a lean table, by its flags.
struct Codice {
    int codice = 0;
    int gruppo = 0;        // EventodiGruppo
    const char* flag = ""; // G group, Z zone, R reception, T terminals, C panel, S all sectors,
                           // H archive, F settings, Q waits for silence
    int icona = -1;        // IconaRicezione
};

// The record queued, as the consumer saw it.
struct Visto {
    QChar Tipo;
    int Codice = 0;
    int Key = 0;
    QString Elemento;
    bool operator==(const Visto&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Visto& v) {
    return os << QString(v.Tipo).toStdString() << v.Codice << "/" << v.Key << "/" << v.Elemento.toStdString();
}

class AmbienteEventi : public ::testing::Test {
protected:
    // The beep, siren, message and automation calls of PescaEvento, recorded in the fixture;
    // the rest keeps the defaults.
    class PescaRegistrata : public events::ServiziPescaEvento {
    public:
        explicit PescaRegistrata(AmbienteEventi& a) : a_(a) {}
        void GestisciSirena(int slot, int, bool) override {
            ++a_.beep;
            a_.sirene << slot;
        }
        void MostraMessaggio(const QString& l1, const QString& l2, int) override {
            a_.messaggi << l1 + "|" + l2;
        }
        void AttivaAutomatico(int c, int, int, const panels::IndirizzoElemento&, bool n) override {
            a_.automatici << QStringLiteral("%1%2").arg(n ? "+" : "-").arg(c);
        }

    private:
        AmbienteEventi& a_;
    };

    void SetUp() override {
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::ImpostaDialoghi(&dialoghi);
        links::ResetLinks(); // the station record and the master connection take the program folder
        core::InitFiltri(core::FiltriEventi);
        core::OpzioneStampa1 = core::OpzioneStampa2 = core::OpzioneStampa3 = 0;
        core::OpzioneStampa4 = QStringLiteral(" ");
        core::ColonneStampa = {1, 1, 1, 1, 0};
        core::PosColonneStampa = {20, 11, 14, 11};
        events::ImpostaServiziPescaEvento(&pesca);
        platform::TestiLingua::Istanza().Inizializza(800, QStringLiteral(CORVEL_SOURCE_DIR "/data/lingue/"));
        platform::Clock::SetNow(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)));
        // A batch's rows keep their own commit: a fault at a given row meets the same batch whatever
        // the writer's pace.
        events::ImpostaCommitRaggruppati(false);
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // A lean in-memory code table: every code 1..massimo exists, only the listed ones have flags.
    static void Tabella(std::initializer_list<Codice> codici, int massimo = 125) {
        events::CodiciEvento = QVector<events::RecordCodEvento>(massimo + 1);
        events::MaxCodEvento = massimo;
        for (int c = 1; c <= massimo; ++c) {
            events::CodiciEvento[c].CodEvento = c;
            events::CodiciEvento[c].IconaEvento = -1;
            events::CodiciEvento[c].IconaRicezione = -1;
        }
        for (const Codice& k : codici) {
            events::RecordCodEvento& e = events::CodiciEvento[k.codice];
            const QString f = QString::fromLatin1(k.flag);
            e.EventodiGruppo = k.gruppo;
            e.IconaRicezione = k.icona;
            e.GruppodiEventi = f.contains('G');
            e.EventodiZona = f.contains('Z');
            e.EventoinRicezione = f.contains('R');
            e.EventoaiTerminali = f.contains('T');
            e.EventodiCentrale = f.contains('C');
            e.EventoTuttiSettori = f.contains('S');
            e.EventoinArchivio = f.contains('H');
            e.EventoinFiltro = f.contains('F');
            e.AttesaTacitazione = f.contains('Q');
        }
    }

    // A panel of this station; returns its list index.
    static int Pannello(int codice, int tipo, int servId = 1) {
        panels::RecordPeriferica p;
        panels::clearperiferica(servId, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        p.descrizione = QStringLiteral("Pannello %1").arg(codice);
        for (int k = 0; k <= panels::MaxSettori; ++k)
            p.Settori[k].Descrizione = QStringLiteral("Settore %1").arg(k);
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }

    // A key of sector `settore` of panel `idx` reached over a line of kind `linea`.
    static int Key(int idx, int settore = 0, const char* linea = "RVX", int nodo = 1) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        panelcomm::RecordCentraleOnLine c;
        c.TipoLinea = links::ParseTipoLink(QLatin1String(linea));
        c.NodoLink = nodo;
        c.IdxPeriferica = idx;
        c.ServId = p.ServId;
        c.CodPeriferica = p.CodPeriferica;
        c.NumSettore = settore;
        c.DescrizionePeriferica = p.descrizione;
        c.Descrizione = settore > 0 ? p.descrizione + " " + p.Settori[settore].Descrizione : p.descrizione;
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        const int key = ++panelcomm::NumCentraliOnLine;
        p.KeySettore[settore] = key;
        p.OnLine = true;
        return key;
    }

    // Every record queued from now on is seen by a consumer that only records it.
    void RegistraCoda() {
        events::PescaEventoInCorso = true; // records stay queued
    }
    QList<Visto> Coda() {
        QList<Visto> v;
        while (events::CodaEventi.Conta() > 0) {
            events::RecordCodaEventi r;
            events::LeggiRecordCodaEventi(events::CodaEventi.Preleva(), r);
            v << Visto{r.Tipo, r.Codice, r.Key, r.CodiceElemento};
        }
        return v;
    }

    static bool Attivo(int key, int codice) { return events::IsEventoAttivo(key, codice); }

    QStringList TestiLog() const { return testsupport::TestiLogErrori(dir.File("corvel.log")); }
    bool LogContiene(const QString& parte) const {
        for (const QString& t : TestiLog())
            if (t.contains(parte)) return true;
        return false;
    }

    // A real event database in the data folder, opened as the station keeps it.
    void DatabaseEventi(bool apri = true) {
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "eqarn.mdb", events::SchemaEqarn()));
        if (apri) {
            ASSERT_FALSE(events::ApriDbEventi());
        }
    }
    struct Riga {
        int CodPeriferica, ServId, NumSettore, TipoEvento, NumZona;
        QString Ora;
        QDate Data;
        int Stato;
        QString Operatore;
        QVariant Jolly;
        bool operator==(const Riga&) const = default;
    };
    // The rows as another connection reads them from the file, once the writer has settled them.
    QList<Riga> Righe() const {
        events::AttendiRigheEventi();
        QList<Riga> out;
        auto db = platform::dao::Database::Open(core::PathDati + "eqarn.mdb", true);
        auto rs = db.OpenRecordset("eventi", platform::dao::RecordsetType::Snapshot);
        for (bool ok = rs.RecordCount() > 0 && rs.MoveFirst(); ok && !rs.Eof(); ok = rs.MoveNext())
            out << Riga{rs.Field("CodPeriferica").toInt(),
                        rs.Field("ServId").toInt(),
                        rs.Field("NumSettore").toInt(),
                        rs.Field("TipoEvento").toInt(),
                        rs.Field("NumZona").toInt(),
                        rs.Field("oraEvento").toString(),
                        rs.Field("dataEvento").toDate(),
                        rs.Field("stato").toInt(),
                        rs.Field("OperatoreEvento").toString(),
                        rs.Field("Jolly")};
        rs.Close();
        db.Close();
        return out;
    }

    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi;
    int beep = 0;
    QList<int> sirene;
    QStringList messaggi;
    QStringList automatici;
    PescaRegistrata pesca{*this};
};

} // namespace testeventi
