/*
 * Runs the operator's session: login by password or personal key, logout, the event rows and
 * printed lines of both, and the polling of the key reader. A login loads OperatoreCorrente
 * through DopoLogin, and ProcediCambio then records the change and gives the main window back. A
 * logout first copies the operator to OperatorePrecedente, from which its row and printed line are
 * made. ControllaChiave drives both from the reader, with ChiaveCorrente, ContaAssenzeChiave and
 * SessioneDaChiave as its memory between polls.
 */
#include "operators/SessioneOperatore.h"

#include "core/FormatoStampa.h"
#include "core/GlobaliCore.h"
#include "core/Utilita.h"
#include "core/VistaPrincipale.h"
#include "events/Ricezione.h"
#include "events/RigheEventi.h"
#include "events/StampaEventi.h"
#include "links/AccessiLink.h"
#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "links/TipiLink.h"
#include "operators/ArchivioOperatori.h"
#include "operators/DirittiOperatore.h"
#include "operators/GlobaliOperatori.h"
#include "operators/SegretiOperatore.h"
#include "operators/ServiziOperatori.h"
#include "operators/TrasferimentoOperatori.h"
#include "operators/VistaOperatori.h"
#include "platform/Clock.h"
#include "platform/LanguageTexts.h"
#include "platform/LettoreChiave.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"

#include <QLocale>

#include <algorithm>
#include <stdexcept>

namespace operators {

using platform::dao::Database;

namespace {

constexpr int CanaleEventi = 1;
constexpr int LarghezzaRiga = 80;
constexpr int EventoLogin = 30;
constexpr int EventoLogout = 29;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

// An empty or blank code counts as nobody, like \"0000\".
bool Nessuno(const QString& codice) {
    const QString c = codice.trimmed();
    return c.isEmpty() || c == QLatin1String(CodiceNessuno);
}

bool IsTerminale() {
    return links::WksLocale.TipoWKS == links::Terminal;
}

// Nobody logged in. While operators exist nobody may command anything: the rights come back
// with the next login.
void ImpostaNessuno(RecordOperatore& op) {
    LoadOperatore(QString::fromLatin1(CodiceNessuno), op, true);
    // With no operator listed there is nobody who could log in, so the levels LoadOperatore gave
    // are left as they are.
    if (!ListaOperatori.isEmpty()) {
        op.Livello.fill(0);
        op.SoloConPassword.fill(0);
    }
}

void MenuPassword(bool visibile) {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) {
        v->ImpostaVoceVisibile(QStringLiteral("mnuPassword"), visibile);
        v->ImpostaVoceVisibile(QStringLiteral("Toolbar1:19"), visibile);
    }
}

void Beep() {
    if (VistaOperatori* v = vistaOperatori()) v->Beep();
}

// The logout a key poll asks for: only a session that began with the key, and never while the
// login window is open.
void LogoutDaChiave() {
    if (!LoginAperta && SessioneDaChiave) LogoutOperatore();
}

// The copy comes first because the load overwrites OperatoreCorrente. The rule for right 0 may
// change the record, so it must be applied before ApplicaAccessi builds the menus from it.
void DopoLogin(const QString& codice, bool daChiave) {
    CopiaOperatore(OperatoreCorrente, OperatorePrecedente);
    LoadOperatore(codice, OperatoreCorrente, true);
    SessioneDaChiave = daChiave;
    ApplicaRegolaDiritto0(OperatoreCorrente);
    ApplicaAccessi();
}

bool StampaRighe(const QStringList& righe) {
    platform::Stampa& stampa = platform::Stampa::Istanza();
    if (!stampa.ApriCanale(CanaleEventi)) return false;
    for (const QString& riga : righe)
        stampa.StampaAColonna(CanaleEventi, 0, riga, true);
    stampa.ChiudiCanale(CanaleEventi);
    return true;
}

events::RigaEvento RigaSessione(int tipo, const QString& codice) {
    events::RigaEvento r;
    r.TipoEvento = tipo;
    r.OraEvento = platform::Clock::Time().toString(QStringLiteral("hh:mm"));
    r.DataEvento = platform::Clock::Today();
    r.Stato = 1;
    r.EvAck = 0;
    r.OperatoreEvento = codice;
    // Station 3 gives 300.
    r.Jolly = links::WksLocale.IdWKS * 100;
    return r;
}

} // namespace

// Both records end up as nobody, so a logout row asked for right after this is skipped.
void InitOperatoreCorrente() {
    ImpostaNessuno(OperatoreCorrente);
    CopiaOperatore(OperatoreCorrente, OperatorePrecedente);
    SessioneDaChiave = false;
}

bool LoginPassword(const QString& codice, const QString& password) {
    Database db = Database::Open(platform::dao::ResolveFileName(PercorsoOperatori()), true);
    QString hash;
    const bool trovato = LeggiHashPassword(db, codice, hash);
    // The database is closed before the password is checked, so it is not held open during the
    // slow derivation.
    db.Close();
    // A refusal leaves the current session untouched. An operator without a password has an empty
    // hash, which never verifies.
    if (!trovato || !VerificaPassword(hash, password)) return false;
    DopoLogin(codice, false);
    // Set after DopoLogin, which loads the whole record anew.
    OperatoreCorrente.Password = password; // in memory only: a monitored server asks for it
    return true;
}

bool LoginChiave(std::int32_t serial) {
    Database db = Database::Open(platform::dao::ResolveFileName(PercorsoOperatori()), true);
    const QString codice = CercaOperatoreChiave(db, serial);
    db.Close();
    if (codice.isEmpty()) {
        core::LogErrore(0, QStringLiteral("login refused: a personal key no operator owns"));
        return false;
    }
    DopoLogin(codice, true);
    return true;
}

qint64 AttesaLoginMs() {
    const qint64 ora = platform::Clock::Now().toMSecsSinceEpoch();
    return LoginBloccatoFinoA > ora ? LoginBloccatoFinoA - ora : 0;
}

// A try made during the wait is refused without being checked or counted, so it does not lengthen
// the wait. The tests on the code run from left to right and stop at the first that fails, so the
// hash is derived only for a listed operator and a password that is not empty.
EsitoLogin VerificaLogin(const QString& codice, const QString& password) {
    if (const qint64 attesa = AttesaLoginMs(); attesa > 0) {
        Beep();
        return EsitoLogin::InAttesa;
    }
    // The form of the code and the operator directory are checked before the database is read.
    const bool accettato = codice.size() == 4 && codice != QLatin1String(CodiceNessuno) &&
                           IsOperatoreInLista(codice) && !password.isEmpty() &&
                           LoginPassword(codice, password);
    if (accettato) {
        TentativiFalliti = 0;
        LoginBloccatoFinoA = 0;
        ProcediCambio();
        return EsitoLogin::Accettato;
    }
    ++TentativiFalliti;
    QString testo = QStringLiteral("login refused for code \"%1\" (%2 in a row)")
                        .arg(codice.left(4))
                        .arg(TentativiFalliti);
    if (TentativiFalliti >= TentativiPrimaDellAttesa) {
        // The first refusal that reaches the threshold waits AttesaInizialeMs, the next twice
        // that, then four times. The shift stops at 8, which is 256 times, so it cannot overflow
        // however many refusals follow, and AttesaMassimaMs caps the result.
        const int oltre = std::min(TentativiFalliti - TentativiPrimaDellAttesa, 8);
        const qint64 attesa = std::min(AttesaInizialeMs << oltre, AttesaMassimaMs);
        LoginBloccatoFinoA = platform::Clock::Now().toMSecsSinceEpoch() + attesa;
        testo += QStringLiteral(": no login for %1 s").arg(attesa / 1000);
    }
    core::LogErrore(0, testo);
    Beep();
    return EsitoLogin::Rifiutato;
}

// The common end of a login by password or by key; OperatoreCorrente must already be the new
// operator, since the row, the printed line and the status bar are made from it.
void ProcediCambio() {
    ServiziOperatori& s = serviziOperatori();
    // Must come before AttesaLogin is cleared below, or the waiting side would never see the login
    // confirmed.
    if (core::AttesaLogin) core::LoginConfermato = true;
    RegistraCambioOperatore();
    AggiornaBarraStato();
    s.InviaLoginSlave();
    s.ImpostaFinestraPrincipaleAttiva(true);
    core::AttesaLogin = false;
    if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(true);
    if (VistaOperatori* v = vistaOperatori()) v->ChiudiLogin();
    LoginAperta = false;
    // What the alarms that came while the login window waited were to bring up comes up now.
    events::MostraEventiTrattenuti();
}

// A key no operator owns changes nothing, and the login window stays open.
bool CheckKeyEsatta(std::int32_t serial) {
    if (!LoginChiave(serial)) return false;
    ProcediCambio();
    return true;
}

void RegistraCambioOperatore() {
    platform::PrimoErrore errori(0);
    errori.Passo([] {
        // The false result is thrown so that it reaches errori like any other failure; the log
        // line is written once, after the last step.
        if (!RegLoginOperatore()) throw std::runtime_error("login row");
    });
    errori.Passo([] { StampaLoginOperatore(); });
    errori.Passo([] { serviziOperatori().InviaOperatoreVideo(); });
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

bool RegLoginOperatore() {
    return events::ScriviRigaEvento(RigaSessione(EventoLogin, OperatoreCorrente.CodOperatore));
}

// Reads OperatorePrecedente, so the session must have been moved there first. With nobody to log
// out there is no row to write, and that counts as success.
bool RegLogoutOperatore() {
    if (Nessuno(OperatorePrecedente.CodOperatore)) return true;
    return events::ScriviRigaEvento(RigaSessione(EventoLogout, OperatorePrecedente.CodOperatore));
}

// Builds the line from left to right: time and date, the name over columns 0 and 1, the label in
// column 2, the code in column 3. A column not set to 1 in ColonneStampa is left out.
QStringList FormattaRigaOperatore(const QTime& ora, const QDate& data, const QString& nome,
                                  const QString& etichetta, const QString& codice) {
    const QString sep = core::OpzioneStampa3 != 0 ? core::OpzioneStampa4 : QStringLiteral(" ");
    const auto& colonne = core::ColonneStampa;
    const auto& larghezze = core::PosColonneStampa;
    core::RigaAColonne riga;
    riga.Testo(core::TestoOraStampa(ora) + sep + core::TestoDataStampa(data) + sep);
    if (colonne[0] == 1 || colonne[1] == 1) {
        // When both columns are printed the name also takes the place of the separator between
        // them: widths 10 and 20 give 31.
        const int larghezza = colonne[0] == 1 && colonne[1] == 1 ? larghezze[0] + larghezze[1] + 1
                              : colonne[0] == 1                  ? larghezze[0]
                                                                 : larghezze[1];
        riga.Colonna(nome, larghezza);
        riga.Testo(sep);
    }
    if (colonne[2] == 1) {
        riga.Colonna(etichetta, larghezze[2]);
        riga.Testo(sep);
    }
    if (colonne[3] == 1) {
        riga.Testo(sep);
        // The 5 places taken off are for the blank and the four-character code added below: a
        // width of 12 leaves 7 for the text, and a width under 5 leaves 0 rather than a negative
        // number.
        riga.Colonna(Testo(362), std::max(0, larghezze[3] - 5));
        riga.Testo(QLatin1Char(' ') + codice);
    }
    return riga.Righe(LarghezzaRiga);
}

void StampaLoginOperatore() {
    StampaRighe(FormattaRigaOperatore(platform::Clock::Time(), platform::Clock::Today(),
                                      OperatoreCorrente.NomeCompleto, Testo(368),
                                      OperatoreCorrente.CodOperatore));
}

void StampaLogoutOperatore() {
    if (Nessuno(OperatorePrecedente.CodOperatore)) return;
    StampaRighe(FormattaRigaOperatore(platform::Clock::Time(), platform::Clock::Today(),
                                      OperatorePrecedente.NomeCompleto, Testo(367),
                                      OperatorePrecedente.CodOperatore));
}

void ChiudiSessioneOperatore() {
    platform::PrimoErrore errori(0);
    errori.Passo([] {
        // Copied before the current record is emptied: the logout row and the printed line below
        // need the code and name of the operator who left.
        CopiaOperatore(OperatoreCorrente, OperatorePrecedente);
        ImpostaNessuno(OperatoreCorrente);
        SessioneDaChiave = false;
        ApplicaAccessi(); // the menus follow: the operator who left takes the rights along
    });
    // What the operator left open to command goes with the session.
    errori.Passo([] { serviziOperatori().ChiudiFinestreComando(); });
    errori.Passo([] {
        if (PasswordComandoOk)
            if (VistaOperatori* v = vistaOperatori()) v->ChiudiPassword();
        // Closing it gave the main window back; the login window, when open, keeps it.
        if (LoginAperta) serviziOperatori().ImpostaFinestraPrincipaleAttiva(false);
    });
    errori.Passo([] {
        if (!RegLogoutOperatore()) throw std::runtime_error("logout row");
    });
    errori.Passo([] { StampaLogoutOperatore(); });
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

void LogoutOperatore() {
    ServiziOperatori& s = serviziOperatori();
    // With no operators defined, or on a Terminal, no login window opens and the current operator
    // stays; only the monitored links below are dealt with.
    if (!ListaOperatori.isEmpty() && !IsTerminale()) {
        if (core::VistaPrincipale* v = core::vistaPrincipale()) v->AbilitaFinestra(false);
        // The login window opens before the session is closed, so LoginAperta is already set when
        // ChiudiSessioneOperatore decides whether the main window must stay inactive.
        MostraFrmpassw();
        ChiudiSessioneOperatore();
    }
    // The servers this station monitors ask for the next operator's access.
    for (int nodo = 1; nodo <= links::NumNodiLinks && nodo < links::NodiLinks.size(); ++nodo) {
        if (links::TipoNodo(nodo) != links::TipoLink::MON) continue;
        for (int foglia = 1; foglia <= links::NodiLinks[nodo].NumFoglie; ++foglia) {
            // Only a link that is neither connected nor connecting is started again; one still
            // connecting is asked for access like a connected one.
            if (links::GetConnessoLink(nodo, foglia) == 0 && links::GetCollegamentoInCorso(nodo, foglia) == 0)
                s.RiavviaLinkMonitor(nodo, foglia);
            else
                s.AccodaRichiestaAccesso(nodo, foglia);
        }
    }
}

// With nobody logged in, only the date and time are shown.
QString TestoBarraStato() {
    QString t;
    if (!Nessuno(OperatoreCorrente.CodOperatore))
        t = Testo(362) + QLatin1Char(' ') + OperatoreCorrente.CodOperatore + QLatin1Char(' ') +
            OperatoreCorrente.NomeCompleto + QStringLiteral(" - ");
    return t + QLocale().toString(platform::Clock::Today(), QLocale::ShortFormat) + QLatin1Char(' ') +
           platform::Clock::Time().toString(QStringLiteral("hh:mm")) + QLatin1Char(' ');
}

void AggiornaBarraStato() {
    if (core::VistaPrincipale* v = core::vistaPrincipale()) v->ImpostaTestoOra(TestoBarraStato());
}

namespace {
// One request to the reader; false when the call failed or the reader did not answer.
bool InterrogaLettore(platform::RichiestaChiave& r) {
    // Cleared at each request, so nothing of an earlier answer can be read as a new one.
    r = platform::RichiestaChiave{};
    r.CodiceAccesso = platform::CodiceAccessoLettore;
    platform::LettoreChiave* lettore = platform::lettoreChiave();
    return lettore && lettore->ChiamaLettore(r) == 0 && (r.Stato & 1) != 0;
}
} // namespace

std::int32_t LeggiChiave() {
    platform::RichiestaChiave r;
    // Presenza is 0 when a key is in the reader, and a value below 2 identifies no key.
    if (!InterrogaLettore(r) || r.Presenza != 0 || r.Valore < 2) return 0;
    return r.Valore;
}

// One poll of the reader, with three outcomes: no answer, no key, or a key present. ChiaveCorrente
// keeps the last serial, so only a change acts on the session: a key left in the reader does not
// log in again at each poll.
void ControllaChiave() {
    platform::RichiestaChiave r;
    if (!InterrogaLettore(r)) {
        // Only a key that was known before ends its session; after 0 or -1 there is none to end.
        // Unlike an absent key, a silent reader is not given several polls.
        if (ChiaveCorrente > 0) LogoutDaChiave();
        // No reader is no key: the Password menu is the only way to end a password session and
        // let the next operator in.
        MenuPassword(true);
        ChiaveCorrente = -1;
        return;
    }
    if (r.Presenza != 0) {
        // No key before and none now: nothing has changed.
        if (ChiaveCorrente < 0) return;
        if (ChiaveCorrente == 0) {
            // A forgotten key that is not in the reader: nothing to end, a password session stays.
            ChiaveCorrente = -1;
            MenuPassword(true);
            return;
        }
        // A single missed reading does not end the session. Until AssenzePerLogout polls in a row
        // find no key, ChiaveCorrente is kept, so a key that comes back in time is not taken as
        // new; any poll that finds a key sets the count back to 0.
        if (++ContaAssenzeChiave >= AssenzePerLogout) {
            ChiaveCorrente = -1;
            MenuPassword(true);
            LogoutDaChiave();
        }
        return;
    }
    ContaAssenzeChiave = 0;
    const std::int32_t serial = r.Valore;
    if (serial != ChiaveCorrente && serial >= 2) {
        // If key 1200 is replaced by 3400 between two polls, the session begun with 1200 ends
        // here. That logout can open the login window, so the test below may log 3400 in during
        // the same poll.
        if (ChiaveCorrente > 0) LogoutDaChiave();
        // Stored before the login is tried, so a refused key is not tried again at every poll
        // while it stays in the reader.
        ChiaveCorrente = serial;
        // With the login window closed a new key is only remembered; it does not replace a session
        // already running.
        if (LoginAperta) CheckKeyEsatta(serial);
        MenuPassword(false);
    }
    // Outside the test for a new serial, so the server-access window gets the key at every poll
    // while it is open, even one inserted earlier.
    if (serial >= 2 && links::PasswordServerOk) serviziOperatori().CheckKeyServer(ChiaveCorrente);
}

bool LoadOperatoreServer(int nodo, int foglia, const QString& codice, RecordOperatore& operatore,
                         bool conDiritti) {
    // Nobody is not looked up in the link's folder.
    if (codice == QLatin1String(CodiceNessuno)) return LoadOperatore(codice, operatore, conDiritti);
    // A peer's file is only read here.
    Database db = Database::Open(
        platform::dao::ResolveFileName(PercorsoOperatori(links::GetDBPathLink(nodo, foglia))), true);
    const bool trovato = LeggiOperatore(db, codice, operatore, conDiritti);
    db.Close();
    return trovato;
}

// Logs the owner of the key on the link only; OperatoreCorrente is not touched. False when the
// Server's file has no operator with that key, and the link then stays as it was.
bool LoginChiaveServer(int nodo, int foglia, std::int32_t serial) {
    Database db = Database::Open(
        platform::dao::ResolveFileName(PercorsoOperatori(links::GetDBPathLink(nodo, foglia))), true);
    const QString codice = CercaOperatoreChiave(db, serial);
    db.Close();
    if (codice.isEmpty()) return false;
    RecordOperatore op;
    LoadOperatoreServer(nodo, foglia, codice, op, true);
    // The operator is put on the link before access is asked or the connection begins, so that
    // both start with the new one.
    links::CopiaOperatoreLink(nodo, foglia, op);
    if (links::GetConnessoLink(nodo, foglia) != 0 || links::GetCollegamentoInCorso(nodo, foglia) != 0)
        links::RichiediAccessoServer(nodo, foglia);
    else
        links::IniziaConnessioneTerminale(nodo, foglia);
    ApplicaAccessi();
    return true;
}

} // namespace operators
