// Rights and command authorisation: the level table with sector matching, the operator of a
// panel's link in place of the local one, right 0, the menus, the password window's captions,
// expected operator and pending actions.
#include "AmbienteOperatori.h"

#include "links/Links.h"
#include "links/ModelloLinks.h"
#include "operators/DirittiOperatore.h"
#include "operators/SessioneOperatore.h"
#include "panelcomm/CentraliOnLine.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/Periferiche.h"

using namespace testoperatori;
using namespace operators;

namespace {

class DirittiOperatori : public AmbienteOperatori {
protected:
    // A panel of this station (type 1 has sectors, type 0 none); returns its list index.
    static int Pannello(int codice, int tipo) {
        panels::RecordPeriferica p;
        panels::clearperiferica(1, codice, p);
        p.tipo = tipo;
        panels::ListaPeriferiche.resize(panels::NumPeriferiche + 1);
        p.IndiceLista = panels::NumPeriferiche + 1;
        panels::ListaPeriferiche.append(p);
        return ++panels::NumPeriferiche;
    }
    static int Key(int idx, int settore, int nodo, int foglia = 0) {
        const panels::RecordPeriferica& p = panels::ListaPeriferiche[idx];
        panelcomm::RecordCentraleOnLine c;
        c.NodoLink = nodo;
        c.SlotLink = foglia;
        c.IdxPeriferica = idx;
        c.ServId = p.ServId;
        c.CodPeriferica = p.CodPeriferica;
        c.NumSettore = settore;
        panelcomm::ListaCentraliOnLine.append(c);
        return ++panelcomm::NumCentraliOnLine;
    }
    // Node 1 RVX (this station's line), node 2 MON with one server connection.
    links::RecordConnessione& Linee() {
        links::AddNodoLinks("RVX");
        links::RecordConnessione c;
        links::InitConnessione(c, links::ConnMonitor);
        c.ServId = 5;
        c.Descrizione = "Server Nord";
        auto& l = links::Links;
        const int i = links::AggiungiVoce(l.Monitor, l.NumMonitor, c);
        const int mon = links::AddNodoLinks("MON");
        links::AddFoglia(mon);
        links::InitStatoLinks();
        return l.Monitor[i];
    }
    static RecordAlcune Voce(int codice, int settore, std::initializer_list<int> categorie) {
        RecordAlcune a;
        a.ServId = 1;
        a.CodPeriferica = codice;
        a.Settore = settore;
        for (int c : categorie)
            a.Flag[static_cast<size_t>(c)] = true;
        return a;
    }
};

// Level 0 refuses even with a matching entry, level 1 ignores the entries, level 2 needs the
// entry of the panel, and of the sector only when the panel has sectors.
TEST_F(DirittiOperatori, LevelTableWithSectorMatching) {
    Linee();
    const int conSettori = Pannello(3, 1), senza = Pannello(4, 0);
    const int k3s1 = Key(conSettori, 1, 1), k3s2 = Key(conSettori, 2, 1), k4 = Key(senza, 0, 1);
    const int senzaLinea = Key(senza, 0, 0);
    OperatoreCorrente.Alcune = {Voce(3, 1, {0, 2}), Voce(4, 7, {2})};
    struct Caso {
        int livello, key, categoria;
        bool permesso;
        const char* perche;
    };
    const Caso casi[] = {
        {0, k3s1, 2, false, "level 0 refuses whatever the entries say"},
        {1, k3s2, 2, true, "level 1 ignores the entries"},
        {2, k3s1, 2, true, "the sector's entry has the flag"},
        {2, k3s1, 1, false, "the entry lacks that category's flag"},
        {2, k3s2, 2, false, "a panel with sectors: only the entry of that sector"},
        {2, k4, 2, true, "a panel without sectors: any sector of the entry"},
        {1, senzaLinea, 2, false, "a panel without a link node: no command"},
        {1, -1, 2, false, "no key"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.perche);
        OperatoreCorrente.Livello.fill(c.livello);
        EXPECT_EQ(VerificaPermessoSettore(c.key, c.categoria), c.permesso);
    }
    servizi.Elemento = k3s1;
    OperatoreCorrente.Livello.fill(2);
    EXPECT_TRUE(VerificaPermessoCorrente(0)) << "the panel of the topmost window";
}

// A panel reached through a monitored server is commanded with the rights, the password flag and
// the password of the operator logged on that link, and the password window says which link.
TEST_F(DirittiOperatori, LinkOperatorTakesThePlaceOfTheLocalOne) {
    links::RecordConnessione& server = Linee();
    const int idx = Pannello(8, 0);
    const int locale = Key(idx, 0, 1), remota = Key(idx, 0, 2, 1);
    OperatoreCorrente.Livello.fill(1);
    OperatoreCorrente.SoloConPassword.fill(0);
    OperatoreCorrente.HashPassword = HashPassword("locale");
    InitOperatore(server.Operatore);
    server.Operatore.CodOperatore = "0050";
    server.Operatore.Livello.fill(0);
    server.Operatore.Livello[2] = 2;
    server.Operatore.SoloConPassword[2] = -1;
    server.Operatore.Alcune = {Voce(8, 0, {2})};
    server.Operatore.HashPassword = HashPassword("remota");

    EXPECT_EQ(GetLivelloComando(locale, 3), 1);
    EXPECT_EQ(GetLivelloComando(remota, 3), 0);
    EXPECT_TRUE(VerificaPermessoSettore(remota, 2));
    EXPECT_FALSE(VerificaPermessoPeriferica(locale, 2));
    EXPECT_TRUE(VerificaPermessoPeriferica(remota, 2));
    std::array<bool, NumCategorie> sel{};
    GetSelezioneOperatoreLink(remota, sel);
    EXPECT_TRUE(sel[2]);

    ASSERT_TRUE(ChiediPasswordComando(1002, remota));
    EXPECT_EQ(NodoPassword, 2);
    EXPECT_EQ(CaptionPassword(), links::GetDescrFogliaLinks(2, 1));
    bool resta = false;
    EXPECT_FALSE(ConfermaFPassword("locale", resta)) << "the local operator's password is not the one asked";
    EXPECT_TRUE(resta);
    EXPECT_EQ(finestre.Beeps, 1);
    EXPECT_TRUE(ConfermaFPassword("REMOTA", resta));
    EXPECT_TRUE(servizi.Chiamate.contains(QStringLiteral("EseguiComandoPeriferica(1002,%1)").arg(remota)));

    // The next ask, for a map icon with no panel, expects the local operator's password again.
    ASSERT_TRUE(ChiediPasswordComando(81, -1));
    EXPECT_EQ(NodoPassword, -1);
    EXPECT_FALSE(ConfermaFPassword("remota", resta));
    EXPECT_TRUE(ConfermaFPassword("locale", resta));
    EXPECT_FALSE(resta);
    EXPECT_EQ(GetLivelloCategoria(2), 1);
    OperatoreCorrente.Livello.fill(0);
    EXPECT_EQ(GetLivelloCategoria(2), 2) << "a link operator's level when the local one has none";
}

TEST_F(DirittiOperatori, RightZeroIsEverybodysWhileNoListedOperatorHoldsIt) {
    RecordOperatore op;
    InitOperatore(op);
    op.Accessi[0] = 0;
    ListaOperatori = {{"0001", "0001 A", false}, {"0002", "0002 B", false}};
    ApplicaRegolaDiritto0(op);
    EXPECT_EQ(op.Accessi[0], -1);
    op.Accessi[0] = 0;
    ListaOperatori[1].DirittoOperatori = true;
    ApplicaRegolaDiritto0(op);
    EXPECT_EQ(op.Accessi[0], 0);
}

TEST_F(DirittiOperatori, MenusFollowTheRights) {
    InitOperatore(OperatoreCorrente);
    OperatoreCorrente.CodOperatore = "0001";
    for (int n : {0, 9, 18, 27})
        OperatoreCorrente.Accessi[static_cast<size_t>(n)] = 0;
    ApplicaAccessi();
    for (int i = 0; i < NumVociAccessi; ++i) {
        const VoceAccesso& v = VociAccessi[i];
        SCOPED_TRACE(v.Voce);
        EXPECT_EQ(vista.Abilitate.value(v.Voce),
                  OperatoreCorrente.Accessi[static_cast<size_t>(v.Diritto)] != 0);
    }
    EXPECT_FALSE(vista.Abilitate.value("mnuImpostaOperatori"));
    EXPECT_FALSE(vista.Abilitate.value("Toolbar1:1"));
    EXPECT_FALSE(vista.Abilitate.value("MnuDimensione"));
    EXPECT_FALSE(vista.Abilitate.value("Toolbar1:9"));
    EXPECT_TRUE(vista.Abilitate.value("mnuEventi"));
    EXPECT_FALSE(vista.Visibili.value("mnuDebug"))
        << "no built-in password shows the debug menu: only the right";
    OperatoreCorrente.IsDebug = true;
    ApplicaAccessi();
    EXPECT_TRUE(vista.Visibili.value("mnuDebug"));

    // A Terminal with nobody logged in: these stay off whatever the rights say.
    links::WksLocale.TipoWKS = links::Terminal;
    InitOperatore(OperatoreCorrente);
    OperatoreCorrente.CodOperatore = "0000";
    ApplicaAccessi();
    for (const char* voce :
         {"mnuEventi", "mnuImpostaStampanti", "MnuRicerca", "mnuArchAuto", "MnuVerbali", "Toolbar1:9"})
        EXPECT_FALSE(vista.Abilitate.value(voce)) << voce;
    EXPECT_TRUE(vista.Abilitate.value("mnuUscita"));
}

// One mapping: panel commands (1000 and up) show the caption of their command, the other windows'
// actions theirs, and every caption is a shipped text.
TEST_F(DirittiOperatori, PasswordCaptionsOfEveryAction) {
    const struct {
        int azione, testo;
    } casi[] = {{1000, 247}, {1001, 246}, {1002, 245}, {1003, 244}, {1004, 249}, {1006, 242}, {1033, 560},
                {1034, 561}, {1041, 359}, {1042, 358}, {1045, 593}, {1091, 630}, {1092, 629}, {1093, 628},
                {1094, 627}, {1131, 311}, {10, 247},   {11, 246},   {12, 245},   {13, 244},   {16, 242},
                {5, 243},    {43, 243},   {151, 243},  {152, 243},  {44, 593},   {153, 593},  {71, 311},
                {81, 311},   {0, 311},    {1005, 311}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azione);
        EXPECT_EQ(TestoCornicePassword(c.azione), c.testo);
        AzioneComando = c.azione;
        NodoPassword = -1;
        for (int lingua : {1, 2}) {
            platform::TestiLingua::Istanza().SelezionaLingua(lingua);
            EXPECT_FALSE(CaptionPassword().startsWith('[')) << CaptionPassword().toStdString();
        }
    }
}

TEST_F(DirittiOperatori, PendingActionsRunWhatTheirCodeSays) {
    OperatoreCorrente.CodOperatore = "0003";
    KeyPassword = 12;
    const struct {
        int azione;
        const char* chiamate;
    } casi[] = {
        {1001, "EseguiComandoPeriferica(1001,12)"},
        {1131, "EseguiComandoPeriferica(1131,12)"},
        {5, "ApriFormComando(5,0003)"},
        {117, "ApriFormComando(117,0003)"},
        {43, "ApriFormComando(15,0003)"},
        {44, "ApriFormComando(16,0003)"},
        {12, "AttivaComandiMultipli"},
        {22, "MostraFrmTelecomandi Attiva"},
        {152, "ComandoZonaCliccata(152)"},
        {71, "MostraTelecameraCliccata"},
        {81, "MostraFrmClickRele"},
        {1005, "EseguiComandoPeriferica(1005,12)"},
        {99, ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.azione);
        servizi.Chiamate.clear();
        EseguiAzioneComando(c.azione);
        EXPECT_EQ(servizi.Chiamate.join(' '), c.chiamate);
    }
}

// The window's load and cancel: stacked as window 17, the main window marked inactive and back;
// cancelling a multiple-command run ends it.
TEST_F(DirittiOperatori, PasswordWindowLoadAndCancel) {
    AzioneComando = 11;
    CaricaFPassword();
    EXPECT_TRUE(PasswordComandoOk);
    AnnullaFPassword();
    ScaricaFPassword();
    EXPECT_FALSE(PasswordComandoOk);
    EXPECT_EQ(servizi.Chiamate,
              (QStringList{"NonAttiva", "Push(17,-1)", "RiattivaSotto(17)", "TerminaMultipli", "Attiva"}));
}

// Nobody logged in while operators exist may command nothing; a station without operators keeps
// every right.
TEST_F(DirittiOperatori, NobodyLoggedInHasNoCommandRightsWhileOperatorsExist) {
    Linee();
    const int key = Key(Pannello(2, 0), 0, 1);
    InitOperatoreCorrente();
    EXPECT_TRUE(VerificaPermessoSettore(key, 1)) << "no operators: the station works with every right";
    Salva("0001", "pw");
    LoadListaOperatori();
    InitOperatoreCorrente();
    for (int c = 0; c < NumCategorie; ++c)
        EXPECT_FALSE(VerificaPermessoSettore(key, c)) << c;
}

// A command window's check: refused without the right, run at once without the password flag,
// held in the password window with it and run after the right password.
TEST_F(DirittiOperatori, CommandsAskForThePasswordWhereTheCategorySays) {
    Linee();
    const int key = Key(Pannello(6, 0), 0, 1);
    InitOperatore(OperatoreCorrente);
    OperatoreCorrente.CodOperatore = "0001";
    OperatoreCorrente.HashPassword = HashPassword("chiave");
    OperatoreCorrente.Livello[1] = 0;
    OperatoreCorrente.SoloConPassword[2] = -1;
    EXPECT_FALSE(AutorizzaComando(key, 1, 1000));
    EXPECT_TRUE(finestre.Chiamate.isEmpty());
    EXPECT_TRUE(AutorizzaComando(key, 3, 1033));
    EXPECT_FALSE(AutorizzaComando(key, 2, 1001));
    EXPECT_EQ(finestre.Chiamate, QStringList{"MostraPassword"});
    EXPECT_EQ(AzioneComando, 1001);
    bool resta = false;
    ASSERT_TRUE(ConfermaFPassword("Chiave", resta));
    EXPECT_TRUE(servizi.Chiamate.contains(QStringLiteral("EseguiComandoPeriferica(1001,%1)").arg(key)));
}

} // namespace
