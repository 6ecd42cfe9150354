// The start-up surface of the links: kind codes, the workstation caption, the folders.
#include "links/Links.h"
#include "core/GlobaliCore.h"
#include "core/GlobaliCore.h"
#include "links/TipiLink.h"
#include "platform/Dialogs.h"
#include "platform/ErrorLog.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(TipiLinkTest, CodiciConfrontatiSenzaMaiuscoleMinuscole) {
    EXPECT_TRUE(links::IsTipoLink("RVX", "RVX"));
    EXPECT_TRUE(links::IsTipoLink("rvx", "RVX"));
    EXPECT_TRUE(links::IsTipoLink("Tcp", "tcp"));
    EXPECT_FALSE(links::IsTipoLink("RVX ", "RVX"));
    EXPECT_FALSE(links::IsTipoLink("", "RVX"));
    EXPECT_TRUE(links::IsTipoLinkTra("mon", {"TER", "MON"}));
    EXPECT_FALSE(links::IsTipoLinkTra("SLV", {"TER", "MON"}));
}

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
        links::ResetLinks();
        links::WksLocale.TipoWKS = caso.tipo;
        links::WksLocale.IdWKS = caso.id;
        links::WksLocale.Descrizione = "Sala";
        EXPECT_EQ(links::GetDescrWks(), QString(caso.attesa));
    }
    links::ResetLinks();
}

TEST(LinksTest, InitLinksStazioneSenzaLinkNellaCartellaDellaStazione) {
    testsupport::TempDir dir;
    platform::DialoghiScriptati dialoghi; // the missing cfg.MDB is reported on screen
    platform::ImpostaDialoghi(&dialoghi);
    links::ResetLinks();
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
    platform::ErrorLog::SetFile(QString());
    platform::ImpostaDialoghi(nullptr);
    links::ResetLinks();
    core::ResetPercorsiStazione();
}

TEST(LinksTest, NodiConStatoEBufferDi500) {
    links::ResetLinks();
    EXPECT_EQ(links::AddNodoLinks("RVX"), 1);
    EXPECT_EQ(links::AddNodoLinks("TCP"), 2);
    links::InitStatoLinks();
    ASSERT_EQ(links::StatoLinks.size(), 3);
    EXPECT_EQ(links::NodiLinks[1].Descrizione, "Q710-RS");
    EXPECT_EQ(links::NodiLinks[2].Descrizione, "TCP/IP Q710ETH");
    for (int n : {1, 2}) {
        EXPECT_FALSE(links::StatoLinks[n].Avviato);
        EXPECT_TRUE(links::StatoLinks[n].Abilitato);
        EXPECT_EQ(links::StatoLinks[n].BufferLinea.Dimensione, 500);
        EXPECT_EQ(links::StatoLinks[n].CodaComandiRitardati.Dimensione, 500);
    }
    links::SetTipiLinkPresenti();
    EXPECT_TRUE(links::LinkRvxPresente);
    EXPECT_TRUE(links::LinkTcpPresente && links::LinkRetePresente);
    links::ResetLinks();
}

} // namespace
