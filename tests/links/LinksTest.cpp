// The start-up surface of the links: kind codes, the workstation caption, the folders.
#include "links/Links.h"
#include "core/GlobaliCore.h"
#include "links/TipiLink.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Checks each code in both directions: text to kind in upper, lower and mixed case, and kind back
// to the upper-case text.
TEST(TipiLinkTest, OgniCodiceLettoSenzaMaiuscoleMinuscoleEIlRestoSconosciuto) {
    using links::TipoLink;
    const struct {
        const char* codice;
        TipoLink tipo;
    } casi[] = {
        {"MON", TipoLink::MON}, {"SLV", TipoLink::SLV}, {"TER", TipoLink::TER}, {"TLV", TipoLink::TLV},
        {"TCP", TipoLink::TCP}, {"TTV", TipoLink::TTV}, {"TZN", TipoLink::TZN}, {"TVD", TipoLink::TVD},
        {"TRF", TipoLink::TRF}, {"RVX", TipoLink::RVX}, {"TVC", TipoLink::TVC}, {"ZNT", TipoLink::ZNT},
        {"VDS", TipoLink::VDS}, {"RFT", TipoLink::RFT}, {"SHL", TipoLink::SHL}, {"REL", TipoLink::REL},
        {"TLC", TipoLink::TLC}, {"CMD", TipoLink::CMD}, {"DIR", TipoLink::DIR},
    };
    for (const auto& c : casi) {
        const QString codice = QLatin1String(c.codice);
        SCOPED_TRACE(c.codice);
        EXPECT_EQ(links::ParseTipoLink(codice), c.tipo);
        EXPECT_EQ(links::ParseTipoLink(codice.toLower()), c.tipo);
        // Builds the mixed form, for example "Rvx" from "RVX".
        EXPECT_EQ(links::ParseTipoLink(codice.left(1) + codice.mid(1).toLower()), c.tipo);
        EXPECT_EQ(links::CodiceTipoLink(c.tipo), codice);
    }
    // The match is exact apart from case: blanks are not trimmed, and shorter or longer texts are
    // unknown.
    for (const char* altro : {"", "RVX ", " RVX", "RV", "RVXX", "SHL:", "XYZ"})
        EXPECT_EQ(links::ParseTipoLink(QLatin1String(altro)), TipoLink::Sconosciuto) << altro;
    EXPECT_EQ(links::CodiceTipoLink(TipoLink::Sconosciuto), "");
}

// What serves a node of each kind: a kind given the wrong decoder or no line tick would leave
// its alarms unread.
TEST(TipiLinkTest, DecodificatoreLetturaDriverEComandiDiOgniTipo) {
    using links::TipoLink;
    using D = links::Decodificatore;
    using L = links::LetturaLinea;
    using F = links::FamigliaDriver;
    using C = links::ComandiPerTick;
    using G = links::GruppoLink;
    // One row for each kind, with all that the table must say about it. A new kind needs a row
    // here, since the loop checks just what is listed.
    const struct {
        TipoLink tipo;
        G gruppo;
        D decodifica;
        L lettura;
        // Has a value for the four kinds read through a driver: TVC, ZNT, VDS and RFT. RVX is
        // serial too, but is read straight from the line and has none.
        std::optional<F> famiglia;
        C comandi;
    } casi[] = {
        {TipoLink::MON, G::LatoTerminale, D::Monitor, L::LinkTcp, {}, C::Tutti},
        {TipoLink::SLV, G::LatoTerminale, D::Monitor, L::LinkTcp, {}, C::Nessuno},
        {TipoLink::TER, G::LatoServer, D::Nessuno, L::LinkTcp, {}, C::Tutti},
        {TipoLink::TLV, G::LatoServer, D::Nessuno, L::LinkTcp, {}, C::Nessuno},
        {TipoLink::TCP, G::Scheda, D::SchedaTcp, L::LinkTcp, {}, C::Tutti},
        {TipoLink::TTV, G::Scheda, D::Ttv, L::LinkTcp, {}, C::Tutti},
        {TipoLink::TZN, G::Scheda, D::Tzn, L::LinkTcp, {}, C::Tutti},
        {TipoLink::TVD, G::Scheda, D::Tvd, L::LinkTcp, {}, C::Tutti},
        {TipoLink::TRF, G::Scheda, D::Trf, L::LinkTcp, {}, C::Tutti},
        {TipoLink::RVX, G::Seriale, D::Rvx, L::LineaSeriale, {}, C::Uno},
        {TipoLink::TVC, G::Seriale, D::Tvc, L::Driver, F::TVC, C::Tutti},
        {TipoLink::ZNT, G::Seriale, D::Znt, L::Driver, F::ZNT, C::Tutti},
        {TipoLink::VDS, G::Seriale, D::Vds, L::Driver, F::VDS, C::Tutti},
        {TipoLink::RFT, G::Seriale, D::Radio, L::Driver, F::RFT, C::Tutti},
        {TipoLink::SHL, G::Shell, D::Nessuno, L::Nessuna, {}, C::Nessuno},
        {TipoLink::REL, G::Dispositivo, D::Nessuno, L::Nessuna, {}, C::Nessuno},
        {TipoLink::TLC, G::Dispositivo, D::Nessuno, L::Nessuna, {}, C::Nessuno},
        {TipoLink::CMD, G::Dispositivo, D::Nessuno, L::Nessuna, {}, C::Nessuno},
        {TipoLink::DIR, G::Nessuno, D::Nessuno, L::Nessuna, {}, C::Uno},
        {TipoLink::Sconosciuto, G::Nessuno, D::Nessuno, L::Nessuna, {}, C::Nessuno},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(links::CodiceTipoLink(c.tipo).toStdString());
        const links::VoceTipoLink& v = links::VoceTipo(c.tipo);
        // Checks that the entry found is the one of the kind asked for, which would fail if the
        // entries and the kinds got out of order.
        EXPECT_EQ(v.Tipo, c.tipo);
        EXPECT_EQ(v.Gruppo, c.gruppo);
        EXPECT_EQ(v.Decodifica, c.decodifica);
        EXPECT_EQ(v.Lettura, c.lettura);
        EXPECT_EQ(v.Famiglia, c.famiglia);
        EXPECT_EQ(v.Comandi, c.comandi);
    }
}

// The number is written with two digits, so 7 becomes "07". A Terminal shows none, which leaves
// two blanks before the description, and an unknown role such as 9 leaves just the blank and the
// description.
TEST(LinksTest, DescrizioneDellaWorkstationPerRuolo) {
    const struct {
        int tipo;
        int id;
        const char* attesa;
    } casi[] = {
        {links::StandAlone, 1, "Stand Alone 01 Sala"},
        {links::Server, 7, "Server 07 Sala"},
        {links::SlaveServer, 12, "Slave Server 12 Sala"},
        {links::Terminal, 3, "Terminal  Sala"},
        {9, 1, " Sala"},
    };
    for (const auto& caso : casi) {
        // Each case starts from reset globals, so nothing from the previous role can reach its
        // caption.
        links::ResetLinks();
        links::WksLocale.TipoWKS = caso.tipo;
        links::WksLocale.IdWKS = caso.id;
        links::WksLocale.Descrizione = "Sala";
        EXPECT_EQ(links::GetDescrWks(), QString(caso.attesa));
    }
    links::ResetLinks();
}

// Starts the links in an empty folder. The station has to come up as Stand Alone number 1 with no
// nodes, and with its data folder and log under that folder.
TEST(LinksTest, InitLinksStazioneSenzaLinkNellaCartellaDellaStazione) {
    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi; // the missing cfg.MDB is reported on screen
    platform::ImpostaDialoghi(&dialoghi);
    links::ResetLinks();
    // The base folder is set before InitLinks, because the data path and the log file are expected
    // below it.
    core::PathBase = dir.Path();
    core::ResetGlobaliCore();
    links::InitLinks();
    EXPECT_EQ(core::PathDati, dir.Path() + "dati/");
    EXPECT_EQ(links::WksLocale.TipoWKS, links::StandAlone);
    EXPECT_EQ(links::WksLocale.IdWKS, 1);
    EXPECT_TRUE(links::WksLocale.DBPath.isEmpty());
    EXPECT_EQ(links::NumNodiLinks, 0);
    EXPECT_FALSE(links::WksTerminale || links::LinkRetePresente || links::LinkTlcPresente);
    EXPECT_EQ(platform::ErrorLog::File(), dir.Path() + "dati/corvel.log");
    // Takes the log away from the temporary folder while the folder still exists, so later tests
    // do not write to a path that is gone.
    platform::ErrorLog::SetFile(QString());
    // The scripted dialogs are a local object, so the global pointer to them must be cleared
    // before the test returns.
    platform::ImpostaDialoghi(nullptr);
    links::ResetLinks();
    core::ResetPercorsiStazione();
}

TEST(LinksTest, NodiConStatoEBufferDi500) {
    links::ResetLinks();
    // Node numbers count from 1, and the returned number is the index used in both NodiLinks and
    // StatoLinks.
    EXPECT_EQ(links::AddNodoLinks("RVX"), 1);
    EXPECT_EQ(links::AddNodoLinks("TCP"), 2);
    links::InitStatoLinks();
    // Two nodes need three elements, because element 0 is unused.
    ASSERT_EQ(links::StatoLinks.size(), 3);
    // The test sets no description, so these come from the kind of each node.
    EXPECT_EQ(links::NodiLinks[1].Descrizione, "Q710-RS");
    EXPECT_EQ(links::NodiLinks[2].Descrizione, "TCP/IP Q710ETH");
    for (int n : {1, 2}) {
        // A new node is enabled but not yet started. The two flags are independent, and the
        // windows and icons read both.
        EXPECT_FALSE(links::StatoLinks[n].Avviato);
        EXPECT_TRUE(links::StatoLinks[n].Abilitato);
        EXPECT_EQ(links::StatoLinks[n].BufferLinea.Dimensione, 500);
        EXPECT_EQ(links::StatoLinks[n].CodaComandiRitardati.Dimensione, 500);
    }
    // The flags follow from the nodes present, so this is called after they have been added.
    links::SetTipiLinkPresenti();
    EXPECT_TRUE(links::LinkRvxPresente);
    // A TCP node also sets the general network flag, besides the one of its own kind.
    EXPECT_TRUE(links::LinkTcpPresente && links::LinkRetePresente);
    links::ResetLinks();
}

} // namespace
