#pragma once
// Fixture of the links tests: every global reset, a station folder in a temp dir (program folder,
// dati/), the error log in a file there, scripted dialogs, and a fake link object that records
// every call made on it.
#include "actuators/GlobaliAttuatori.h"
#include "app/FrmComm.h"
#include "core/BufferTesti.h"
#include "core/GlobaliCore.h"
#include "events/ServiziEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/OggettoLink.h"
#include "links/ServiziLinks.h"
#include "links/VistaNodi.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"
#include "platform/DialoghiScriptati.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "platform/Settings.h"
#include "support/ResetTotale.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace testlinks {

// A link object that keeps what it is told, in order: "Apri TER 1502 1601 ...", "Attiva 0 0",
// "Invia <text>", "IniziaLista", "FineLista", "Chiudi", "Ferma", "Tipo TCP", "Slot 1 abc".
class LinkFinto : public links::OggettoLink {
public:
    bool Apri(const QString& tipo, int prima, int seconda, const QString& indirizzo, int nodo, int servId,
              int termId, int timeOut, int livello, int conferma, const QString& password) override {
        // Type and password are also kept in fields; the password does not appear in the recorded
        // text, so a test has to read it from there.
        Tipo = tipo;
        Password = password;
        Chiamate << QStringLiteral("Apri %1 %2 %3 %4 %5 %6 %7 %8 %9")
                        .arg(tipo)
                        .arg(prima)
                        .arg(seconda)
                        .arg(indirizzo)
                        .arg(nodo)
                        .arg(servId)
                        .arg(termId)
                        .arg(timeOut)
                        .arg(livello * 10 + conferma);
        // The call is recorded before this result is given, so a refused opening still shows up in
        // Chiamate.
        return ApriRiesce;
    }
    void Attiva(int cod, int scheda) override {
        Chiamate << QStringLiteral("Attiva %1 %2").arg(cod).arg(scheda);
    }
    // Only recorded: the Tipo field keeps the value given to Apri.
    void ImpostaTipo(const QString& tipo) override { Chiamate << QStringLiteral("Tipo ") + tipo; }
    void Ferma() override { Chiamate << QStringLiteral("Ferma"); }
    void Chiudi() override { Chiamate << QStringLiteral("Chiudi"); }
    // Sending succeeds whatever the text, so a failed send cannot be played with this fake.
    bool Invia(const QString& testo) override {
        Chiamate << QStringLiteral("Invia ") + testo;
        return true;
    }
    // Counts whole texts, not characters: a test queues them in Ricevuti and Leggi takes them out
    // one at a time, oldest first.
    int DatiPresenti() const override { return static_cast<int>(Ricevuti.size()); }
    QString Leggi() override { return Ricevuti.isEmpty() ? QString() : Ricevuti.takeFirst(); }
    void IniziaLista() override { Chiamate << QStringLiteral("IniziaLista"); }
    void AggiungiPeriferica(int idWks, int cod, const QString& modifica) override {
        Chiamate << QStringLiteral("AggiungiPeriferica %1 %2 %3").arg(idWks).arg(cod).arg(modifica);
    }
    void FineLista() override { Chiamate << QStringLiteral("FineLista"); }
    void CodiceSlot(int slot, const QString& codice) override {
        Chiamate << QStringLiteral("Slot %1 %2").arg(slot).arg(codice);
    }

    // Hands over the calls and empties the list, so the next check sees only what happened since
    // this one.
    QStringList Prendi() { return std::exchange(Chiamate, {}); }

    QString Tipo, Password;
    QStringList Chiamate;
    QStringList Ricevuti;
    bool ApriRiesce = true;
};

// Services of other subsystems, recorded; what a test needs answered is set in its fields.
class ServiziFinti : public links::ServiziLinks {
public:
    bool ApriPortaSeriale(int nodo) override {
        Chiamate << QStringLiteral("ApriPortaSeriale %1").arg(nodo);
        return PortaApribile;
    }
    void ChiudiPortaSeriale(int nodo) override {
        Chiamate << QStringLiteral("ChiudiPortaSeriale %1").arg(nodo);
    }
    // Pads the key to four digits, so key 7 gives "0007" and a test can tell from the code which
    // panel was meant. The request itself is not recorded.
    QString GetCodiceAccessoCentrale(int key) override {
        return QStringLiteral("%1").arg(key, 4, 10, QLatin1Char('0'));
    }
    int ReLoadListaCentraliOnLine() override {
        Chiamate << QStringLiteral("ReLoadListaCentraliOnLine");
        return 0;
    }
    void MostraConnInCorso() override { Chiamate << QStringLiteral("MostraConnInCorso"); }
    void ChiudiConnInCorso() override { Chiamate << QStringLiteral("ChiudiConnInCorso"); }
    // Only the latest text is kept, and it does not appear among the calls.
    void TestoConnInCorso(const QString& t) override { Banner = t; }
    void ChiudiFinestreAttive() override { Chiamate << QStringLiteral("ChiudiFinestreAttive"); }
    void CaricaComboMappeRicezione() override { Chiamate << QStringLiteral("CaricaComboMappeRicezione"); }
    void TrasmettiListaCodPeriferiche(int n, int f) override {
        Chiamate << QStringLiteral("TrasmettiListaCodPeriferiche %1 %2").arg(n).arg(f);
    }
    void TrasmettiListaVideoCamere(int n, int f) override {
        Chiamate << QStringLiteral("TrasmettiListaVideoCamere %1 %2").arg(n).arg(f);
    }
    // Gives the same messages whatever the argument, and records nothing.
    QStringList MessaggiRelay(int) override { return Relay; }
    void ImpostaTelecamereDisponibili(int servId, bool si) override {
        Chiamate << QStringLiteral("Telecamere %1 %2").arg(servId).arg(si ? "si" : "no");
    }
    void TogliDispositiviRemoti(int servId) override {
        Chiamate << QStringLiteral("TogliDispositiviRemoti %1").arg(servId);
    }
    // The last argument is not recorded, so a test cannot check it through Chiamate.
    void CodiceServizio(int codice, int nodo, int foglia, const QString&) override {
        Chiamate << QStringLiteral("CodiceServizio %1 %2 %3").arg(codice).arg(nodo).arg(foglia);
    }
    void ElaboraBufferLinea(int nodo) override {
        Chiamate << QStringLiteral("ElaboraBufferLinea %1").arg(nodo);
        // A decoder that takes at most DrenaFino texts a drain, keeping the alarms ("9E005").
        for (int n = 0; n < DrenaFino && links::StatoLinks[nodo].BufferLinea.Conta > 0; ++n)
            if (const QString t = core::LeggiBufferTesti(links::StatoLinks[nodo].BufferLinea);
                t.contains(QLatin1String("9E005")))
                Drenati << t;
    }
    int DrenaFino = 0; // 0: the texts stay in the buffer
    QStringList Drenati;
    void TestoLink(int nodo, int foglia, const QString& testo) override {
        Chiamate << QStringLiteral("TestoLink %1 %2 %3").arg(nodo).arg(foglia).arg(testo);
    }
    void LeggiMessaggiTerminale(int nodo) override {
        Chiamate << QStringLiteral("LeggiMessaggiTerminale %1").arg(nodo);
    }
    void InviaEventiAttiviATerminale(int nodo, int foglia) override {
        Chiamate << QStringLiteral("InviaEventiAttiviATerminale %1 %2").arg(nodo).arg(foglia);
    }
    // Kept apart from Chiamate, so its order relative to the other calls is not known.
    void AccodaMsgTerminali(const QString& voce) override { MsgTerminali << voce; }
    bool OperatoriDefiniti() override { return !Operatori.isEmpty(); }
    // The operators of the link's folder: code and password, read with the salted hash stored for
    // that password (made once per password, a quick count).
    bool LoadOperatoreServer(int, int, const QString& codice, operators::RecordOperatore& op) override {
        // An unknown code returns before op is touched. For a known one op is cleared first, so
        // nothing of an earlier operator remains. Node and leaf are ignored: every link sees the
        // same operators. The password is not compared here; the caller gets the hash to check
        // against.
        if (!Operatori.contains(codice)) return false;
        op = {};
        op.CodOperatore = codice;
        op.NomeCompleto = QStringLiteral("Rossi Anna");
        op.HashPassword = HashDi(Operatori.value(codice));
        return true;
    }
    // The hash is kept per password as written in the test, so loading an operator twice gives the
    // same stored value, and the cost of the iterations is paid once.
    QString HashDi(const QString& password) {
        if (!Hash.contains(password))
            Hash[password] =
                operators::HashSegreto(operators::NormalizzaPassword(password).toUtf8(), IterazioniFinte);
        return Hash.value(password);
    }
    static constexpr int IterazioniFinte = 1000;
    QMap<QString, QString> Hash;
    void DownLoadOperatore(int nodo, int foglia, const QString& codice) override {
        Chiamate << QStringLiteral("DownLoadOperatore %1 %2 %3").arg(nodo).arg(foglia).arg(codice);
    }

    QStringList Prendi() { return std::exchange(Chiamate, {}); }

    QStringList Chiamate;
    QString Banner;
    QStringList Relay;
    QStringList MsgTerminali;
    // Operator code to plain password; while it is empty, OperatoriDefiniti answers no.
    QMap<QString, QString> Operatori;
    bool PortaApribile = true;
};

// The routing of the events the real decoders raise, recorded: "AP key code" for a panel event,
// "AZ key code zone" for a zone event, "RP key code" for a panel event restored. Install() also marks every
// event code a panel event.
class EventiInstradati : public panelcomm::ServiziSmistamento {
public:
    void Installa() {
        events::MaxCodEvento = 125;
        // One entry more than MaxCodEvento, because codes are used as indexes: 126 entries make
        // code 125 the last valid one.
        events::CodiciEvento = QVector<events::RecordCodEvento>(126);
        for (events::RecordCodEvento& c : events::CodiciEvento)
            c.EventodiCentrale = true;
        // Registers the object's own address, so it has to outlive whatever may still route events
        // through it.
        panelcomm::ImpostaServiziSmistamento(this);
    }
    void AttivaEventoZona(const QString&, int key, int codice, int zona) override {
        Chiamate << QStringLiteral("AZ %1 %2 %3").arg(key).arg(codice).arg(zona);
    }
    void AttivaEventoPeriferica(const QString&, int key, int codice) override {
        Chiamate << QStringLiteral("AP %1 %2").arg(key).arg(codice);
    }
    // Left empty: a zone restore leaves no trace in Chiamate, so a test cannot conclude from the
    // list that none took place.
    void RipristinaEventoZona(int, int, int) override {}
    void RipristinaEventoPeriferica(int key, int codice) override {
        Chiamate << QStringLiteral("RP %1 %2").arg(key).arg(codice);
    }
    void RegEventoRicevuto(const QString&, int, int, int) override {}
    void AggiungiVA(const QString&) override {}
    void InviaValoreAnalogicoTerminali(int, const QString&) override {}
    // An empty list: code that looks for reception rows finds none.
    QVector<panelcomm::RigaRicezione> RigheRicezione() override { return {}; }
    void AggiornaVisteRicarica() override {}

    QStringList Prendi() { return std::exchange(Chiamate, {}); }
    QStringList Chiamate;
};

// Mostrati keeps each request in order, repeats included, while the icon maps hold only the last
// icon set for each index.
class VistaNodiFinta : public links::VistaNodi {
public:
    void MostraNodo(int nodo) override { Mostrati << nodo; }
    void ImpostaIconaNodo(int nodo, int icona) override { IconeNodi[nodo] = icona; }
    void ImpostaIconaTerminale(int i, int icona) override { IconeTerminali[i] = icona; }
    QList<int> Mostrati;
    QMap<int, int> IconeNodi, IconeTerminali;
};

// Every link object made is a fake peer, kept in `fatti`.
class OggettiFinti : public links::ServiziOggettoLink {
public:
    // Keeps a reference to the caller's vector, not a copy, so the vector must live at least as
    // long as this object.
    explicit OggettiFinti(std::vector<std::shared_ptr<LinkFinto>>& fatti) : fatti_(fatti) {}
    std::shared_ptr<links::OggettoLink> NuovoOggettoLink() override {
        auto l = std::make_shared<LinkFinto>();
        // The vector shares ownership, so a test can still read what was said to a link after the
        // code under test has let go of it.
        fatti_.push_back(l);
        return l;
    }

private:
    std::vector<std::shared_ptr<LinkFinto>>& fatti_;
};

// Owns the temp folder and the fakes for one test; googletest builds a new fixture for each test,
// so their records start empty.
class AmbienteLinks : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that it cannot undo the settings that follow. The paths must
        // be in place before ResetLinks, which reads them.
        testsupport::ResetTutto();
        core::PathBase = dir.Path();
        core::PathDati = dir.Path() + "dati/";
        QDir().mkpath(core::PathDati);
        links::ResetLinks(); // the station record and the master connection take the program folder
        platform::ErrorLog::SetFile(dir.File("corvel.log"));
        platform::ImpostaDialoghi(&dialoghi);
        links::ImpostaServiziLinks(&servizi);
        links::ImpostaVistaNodi(&vista);
        links::ImpostaServiziOggettoLink(&oggetti);
    }
    // Runs while the members still exist. The globals were given the addresses of the fakes, so
    // the reset has to come before the fixture is destroyed.
    void TearDown() override { testsupport::ResetTutto(); }

    // The texts written to the error log so far (the last field of each line).
    QStringList TestiLog() const {
        QStringList t;
        QFile f(dir.File("corvel.log"));
        // No log file simply means nothing was logged: the list is empty and not an error.
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return t;
        for (const QString& riga : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts))
            t << riga.section('\t', 4);
        return t;
    }
    bool LogContiene(const QString& parte) const {
        // Each line is searched on its own, so the part looked for cannot run over two lines.
        for (const QString& t : TestiLog())
            if (t.contains(parte)) return true;
        return false;
    }
    QString Log() const { return TestiLog().join('\n'); }

    // A connection of the given kind with its numbers, appended to its list of Links.
    static links::RecordConnessione& Connessione(int tipo, int servId, int termId) {
        links::RecordConnessione c;
        links::InitConnessione(c, tipo);
        c.ServId = servId;
        c.TermId = termId;
        // The four numbers and the text are separate fields. A test that changes only Testo, as
        // the caption tests do, leaves the numbers at 127.0.0.1.
        c.IndirizzoIP.A0 = 127;
        c.IndirizzoIP.A1 = c.IndirizzoIP.A2 = 0;
        c.IndirizzoIP.A3 = 1;
        c.IndirizzoIP.Testo = "127.0.0.1";
        auto& l = links::Links;
        // AggiungiVoce gives the index of the new entry, and the reference returned is to the
        // entry in the list, not to the local c. Changes made through it reach the code under
        // test, but it should not be used after another entry is added to the same list, which may
        // move it.
        switch (tipo) {
        case links::ConnMonitor:
            return l.Monitor[links::AggiungiVoce(l.Monitor, l.NumMonitor, c)];
        case links::ConnSlave:
            return l.Slave[links::AggiungiVoce(l.Slave, l.NumSlave, c)];
        case links::ConnTerminale:
            return l.Terminali[links::AggiungiVoce(l.Terminali, l.NumTerminali, c)];
        default:
            // There is a single master, not a list: a second call overwrites the first.
            l.Master = c;
            return l.Master;
        }
    }
    static links::RecordSchedaETH& Scheda(const QString& tipo, int idScheda, int cod) {
        links::RecordSchedaETH s;
        links::InitSchedaETH(s);
        s.Tipo = tipo;
        s.IdScheda = idScheda;
        s.CodPeriferica = cod;
        // The type code picks the list, so cards of different types can each have index 1. The
        // entry is looked up only after the addition, when the list has its final place.
        const auto lista = links::SchedeDelTipo(links::Links, links::ParseTipoLink(tipo));
        return *lista.Voce(links::AggiungiVoce(*lista.Voci, *lista.Num, s));
    }
    static links::RecordSeriale& Seriale(const QString& tipo, int idSeriale, int porta = 1) {
        links::RecordSeriale s;
        links::InitSeriale(s);
        s.Tipo = tipo;
        s.IdSeriale = idSeriale;
        s.Porta = porta;
        // An RVX line has NumSlotRvx slots, any other type just one.
        const int n = tipo == "RVX" ? links::NumSlotRvx : 1;
        // The callback receives only the record and not its index, so it does nothing here; the
        // loop below then gives each slot its line and its number, counting from 1.
        links::DimensionaVoci(s.Slot, s.NumSlot, n, [](links::RecordPerifericaSeriale&) {});
        for (int i = 1; i <= n; ++i)
            links::InitPerifericaSeriale(s.Slot[i], idSeriale, i);
        return links::Links.Seriali[links::AggiungiVoce(links::Links.Seriali, links::Links.NumSeriali, s)];
    }
    // A panel in ListaPeriferiche; its index.
    static int Periferica(int servId, int cod, int tipo = 0) {
        panels::RecordPeriferica p;
        p.ServId = servId;
        p.CodPeriferica = cod;
        p.tipo = tipo;
        panels::DimensionaPeriferica(p);
        // Brings the list to exactly one unused entry 0 plus the panels counted, so that the
        // append lands on the next index. With no panels the list is resized to 1, the new one
        // goes to index 1, and 1 is returned.
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }
    // The cast is not checked: o must not be null and must come from OggettiFinti, as links made
    // during these tests do.
    LinkFinto& Finto(const std::shared_ptr<links::OggettoLink>& o) {
        return *static_cast<LinkFinto*>(o.get());
    }

    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi;
    ServiziFinti servizi;
    VistaNodiFinta vista;
    // Links in the order they were made, the first at index 0. Declared before oggetti, which
    // refers to it, and therefore destroyed after it.
    std::vector<std::shared_ptr<LinkFinto>> fatti;
    OggettiFinti oggetti{fatti};
};

} // namespace testlinks
