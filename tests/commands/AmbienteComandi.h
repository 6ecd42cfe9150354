#pragma once
// A station for the command executors and the macros: panels of each family with their sector
// keys on a line, the delivered command catalogue, an operator with every level, and executors
// that record what they would do.
#include "actuators/CmdShell.h"
#include "actuators/GlobaliAttuatori.h"
#include "actuators/SchedeRelay.h"
#include "actuators/Telecamere.h"
#include "actuators/VideoTape.h"
#include "commands/CatalogoComandi.h"
#include "commands/EsecutoriComandi.h"
#include "commands/Macro.h"
#include "core/GlobaliCore.h"
#include "events/GlobaliEventi.h"
#include "links/AccessiLink.h"
#include "links/ModelloLinks.h"
#include "operators/GlobaliOperatori.h"
#include "panelcomm/CentraliOnLine.h"
#include "panelcomm/ContatoriRisposta.h"
#include "panelcomm/Indirizzi.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "panels/TipiPeriferica.h"
#include "platform/ErrorLog.h"
#include "platform/dao/Schema.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace testcomandi {

// Every action as text: "Q key:code:number" a command queued with the operator and origin, "q ..."
// one queued without them, "D ..." a delayed one, "E key:zone" a timed exclusion, "I key"
// inclusion of the excluded elements, "Z key:code" element reset, "V key:code" value request,
// "R+card.relay" / "R-...", "K pos.n" tape command, "S pos" shell command, "C+server.channel" open,
// "C-..." close, "P server.channel:value" preset, "T ms" delayed timer.
class Esecutori : public commands::ServiziEsecutori {
public:
    QStringList fatte;
    QString guasto; // the action that throws
    void NuovoComandoInCoda(int key, int c, int n, bool registra, const QString& op, int origine) override {
        const bool atteso = registra && op == operators::OperatoreCorrente.CodOperatore &&
                            origine == links::GetOrigineComando(key);
        Fa(QStringLiteral("%1 %2:%3:%4").arg(atteso ? "Q" : registra ? "Q?" : "q").arg(key).arg(c).arg(n));
    }
    void NuovoComandoRitardatoInCoda(int key, int c, int n, bool registra, const QString&, int) {
        Fa(QStringLiteral("D%1 %2:%3:%4").arg(registra ? "" : "?").arg(key).arg(c).arg(n));
    }
    void AvviaComandiRitardati(int ms) { Fa(QStringLiteral("T %1").arg(ms)); }
    void AccodaImpulso(int key, int acceso, int spento, int n, const QString& op, int origine,
                       int ms) override {
        NuovoComandoInCoda(key, acceso, n, true, op, origine);
        NuovoComandoRitardatoInCoda(key, spento, n, true, op, origine);
        AvviaComandiRitardati(ms);
    }
    void AccodaEsclusioneTemporizzata(int key, int zona, bool registra, const QString&, int) override {
        Fa(QStringLiteral("E%1 %2:%3").arg(registra ? "" : "?").arg(key).arg(zona));
    }
    void IncludiElementiEsclusi(int key) override { Fa(QStringLiteral("I %1").arg(key)); }
    void ResetElemento(int key, const panels::IndirizzoElemento& a) override {
        Fa(QStringLiteral("Z %1:%2").arg(key).arg(a.Codice));
    }
    void RichiediValoreElemento(int key, const panels::IndirizzoElemento& a) override {
        Fa(QStringLiteral("V %1:%2").arg(key).arg(a.Codice));
    }
    bool ComandaRelay(int card, int relay, bool accendi) override {
        return Fa(QStringLiteral("R%1%2.%3").arg(accendi ? "+" : "-").arg(card).arg(relay));
    }
    bool InviaComandoTape(int pos, int n) override { return Fa(QStringLiteral("K %1.%2").arg(pos).arg(n)); }
    bool EseguiCmdShell(int pos) override { return Fa(QStringLiteral("S %1").arg(pos)); }
    bool ApriCanale(int s, int c) override { return Fa(QStringLiteral("C+%1.%2").arg(s).arg(c)); }
    bool ChiudiCanale(int s, int c) override { return Fa(QStringLiteral("C-%1.%2").arg(s).arg(c)); }
    bool Preset(int s, int c, int v) override {
        return Fa(QStringLiteral("P %1.%2:%3").arg(s).arg(c).arg(v));
    }

private:
    bool Fa(const QString& a) {
        if (a == guasto) throw std::runtime_error("broken");
        fatte << a;
        return true;
    }
};

class AmbienteComandi : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::ResetTutto();
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        core::PathDati = dir.Path();
        links::WksLocale.IdWKS = 1;
        events::MaxCodEvento = 125;
        operators::OperatoreCorrente = {};
        operators::OperatoreCorrente.CodOperatore = QStringLiteral("0007");
        operators::OperatoreCorrente.Livello.fill(1);
        ASSERT_TRUE(
            platform::dao::CreateFromSchema(dir.File("codcmd.mdb"), commands::SchemaCatalogoComandi()));
        commands::LoadComandi();
        commands::ImpostaServiziEsecutori(&esecutori);
    }
    void TearDown() override { testsupport::ResetTutto(); }

    // A panel of station idWks; its list index.
    static int Pannello(int codice, int tipo, int idWks = 1) {
        panels::RecordPeriferica p;
        panels::clearperiferica(idWks, codice, p);
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }
    // A sector key of the panel on line node 1.
    static int Key(int idx, int settore = 0) {
        panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        panelcomm::RecordCentraleOnLine c;
        c.IdxPeriferica = idx;
        c.ServId = p.ServId;
        c.CodPeriferica = p.CodPeriferica;
        c.NumSettore = settore;
        c.NodoLink = 1;
        c.Descrizione = QStringLiteral("panel %1 sector %2").arg(p.CodPeriferica).arg(settore);
        c.StatoEvento = QVector<bool>(events::MaxCodEvento + 1, false);
        panelcomm::ListaCentraliOnLine.append(c);
        const int key = ++panelcomm::NumCentraliOnLine;
        p.KeySettore[settore] = key;
        p.OnLine = true;
        return key;
    }
    static panels::IndirizzoElemento Elemento(const QString& codice) {
        panels::IndirizzoElemento a;
        panelcomm::DecodificaIndirizzoElemento(codice, a);
        return a;
    }
    QString Log() const {
        QFile f(dir.File("corvel.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    testsupport::TempDir dir;
    Esecutori esecutori;
};

} // namespace testcomandi
