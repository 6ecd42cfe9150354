#pragma once
// Fixture of the map tests: the links fixture (station folder, error log, fake links), this
// station number 1 with an empty Mappe.mdb, and small builders of maps, items, panels and keys.
#include "links/AmbienteLinks.h"

#include "maps/ModelloMappe.h"
#include "maps/SchemiMappe.h"
#include "maps/ServiziMappe.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "platform/LanguageTexts.h"
#include "platform/dao/Dao.h"

namespace testmappe {

class AmbienteMappe : public testlinks::AmbienteLinks {
protected:
    void SetUp() override {
        AmbienteLinks::SetUp();
        links::WksLocale.IdWKS = 1;
        links::WksLocale.TipoWKS = links::StandAlone;
        ASSERT_TRUE(platform::dao::CreateFromSchema(core::PathDati + "Mappe.mdb", maps::SchemaMappe()));
        maps::InitCodaGiroMappe();
    }

    // A monitor link to station `servId` whose data folder is `cartella` (made, with a Mappe.mdb).
    links::RecordConnessione& Monitorata(int servId, const QString& cartella, bool remota = false) {
        QDir().mkpath(cartella);
        if (!QFile::exists(cartella + "Mappe.mdb")) {
            EXPECT_TRUE(platform::dao::CreateFromSchema(cartella + "Mappe.mdb", maps::SchemaMappe()));
        }
        auto& c = Connessione(links::ConnMonitor, servId, 1);
        c.DBPath = cartella;
        c.Connessione = remota ? 2 : 1;
        return c;
    }
    // The MON node over the monitor connections made so far.
    static void NodoMonitor() {
        links::AddFoglia(links::AddNodoLinks("MON"));
        links::InitStatoLinks();
    }

    // Rows written straight into a Mappe.mdb, as another station's program would have.
    static void Esegui(const QString& file, const QStringList& sql) {
        auto db = platform::dao::Database::Open(file);
        ASSERT_TRUE(db.IsOpen());
        for (const QString& s : sql)
            ASSERT_TRUE(db.Execute(s)) << s.toStdString() << ": " << db.LastError().Description.toStdString();
        db.Close();
    }

    // A map appended to TabMappe.
    static int NuovaMappa(int idWks, int idMappa, int livello, bool abilitato = true) {
        maps::RecordMappa m;
        maps::InitMappa(m, idMappa);
        m.IdWks = idWks;
        m.IdMappa = idMappa;
        m.Livello = livello;
        m.Main = livello == 0;
        m.Abilitato = abilitato;
        ++maps::NumMappe;
        maps::TabMappe.resize(maps::NumMappe + 1);
        maps::TabMappe[maps::NumMappe] = m;
        return maps::NumMappe;
    }
    // An element item (kind `tipo`) of panel code `cod`, sector `settore`, element code `codice`.
    static maps::RecordItemMappa& NuovoItem(int mappa, int tipo, int cod = 0, int settore = 0,
                                            const QString& codice = "0000000") {
        maps::RecordItemMappa item;
        item.TipoItem = tipo;
        item.CodPeriferica = cod;
        item.Settore = settore;
        panelcomm::DecodificaIndirizzoElemento(codice, item.Elemento);
        maps::AppendiItem(maps::TabMappe[mappa], item);
        return maps::TabMappe[mappa].Items[maps::TabMappe[mappa].NumItem];
    }
    // A panel of `servId` appended to ListaPeriferiche.
    static int NuovaPeriferica(int servId, int cod, int tipo) {
        panels::RecordPeriferica p;
        p.ServId = servId;
        p.CodPeriferica = cod;
        p.tipo = tipo;
        p.descrizione = QStringLiteral("Centrale %1").arg(cod);
        ++panels::NumPeriferiche;
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche;
        panels::ListaPeriferiche[panels::NumPeriferiche] = p;
        return panels::NumPeriferiche;
    }
    // An online key of panel index `p`, sector `settore`.
    static int NuovaKey(int p, int settore, bool cancellata = false) {
        panelcomm::RecordCentraleOnLine c;
        c.IdxPeriferica = p;
        c.ServId = panels::ListaPeriferiche[p].ServId;
        c.CodPeriferica = panels::ListaPeriferiche[p].CodPeriferica;
        c.NumSettore = settore;
        c.Cancellata = cancellata;
        ++panelcomm::NumCentraliOnLine;
        panelcomm::ListaCentraliOnLine.resize(panelcomm::NumCentraliOnLine + 1);
        panelcomm::ListaCentraliOnLine[panelcomm::NumCentraliOnLine] = c;
        return panelcomm::NumCentraliOnLine;
    }
};

} // namespace testmappe
