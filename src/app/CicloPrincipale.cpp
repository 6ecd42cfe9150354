#include "app/CicloPrincipale.h"

#include "archive/GlobaliArchivio.h"
#include "archive/ServiziArchivio.h"
#include "app/Avvio.h"
#include "core/Utilita.h"
#include "events/GlobaliEventi.h"
#include "events/RigheEventi.h"
#include "events/ServiziEventi.h"
#include "links/ComponentiLinea.h"
#include "links/Links.h"
#include "links/TipiLink.h"
#include "operators/GlobaliOperatori.h"
#include "operators/ServiziOperatori.h"
#include "panelcomm/BufferLinea.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"

#include <exception>

namespace app {

using namespace core;

namespace {

int contatoreCiclo = 0;    // 1..300
int contatoreArchivio = 0; // 0..60000

ServiziCiclo Predefiniti() {
    ServiziCiclo s;
    s.Beep = [] { platform::dialoghi().Beep(); };
    s.StampaPaginaArchivio = archive::StampaPaginaArchivio;
    s.ControllaArchiviazione = archive::ControllaArchiviazione;
    s.CreaStoricoOra = archive::CreaStoricoOra;
    s.TravasaEventiOra = archive::TravasaEventiOra;
    s.InviaCodaTerminali = events::InviaCodaTerminali;
    s.StampantePronta = [] { return platform::Stampa::Istanza().InterrogaCanale(1) != 0; };
    s.StampaCodaEventi = events::StampaCodaEventi;
    s.PescaEvento = events::PescaEvento;
    s.UpdateShow = events::UpdateShow;
    s.MostraFrmAck = events::MostraFrmAck;
    s.MostraFrmVA = archive::MostraFrmVA;
    s.SetCurrentVA = archive::SetCurrentVA;
    s.MostraFrmMsgTerminali = links::MostraFrmMsgTerminali;
    s.FocusPasswordServer = links::FocusPasswordServer;
    s.MostraPasswordServer = links::MostraPasswordServer;
    s.ControllaChiave = operators::ControllaChiave;
    s.AggiornaBarraStato = operators::AggiornaBarraStato;
    s.RitentaRigheEventi = [] { events::RitentaRigheTrattenute(); };
    return s;
}

ServiziCiclo serviziCiclo = Predefiniti();

// Remembers the first failure of the tick; each step goes on after its own.
struct Errori {
    int Numero = 0;
    bool Fallito = false;

    template <class F> void Passo(F&& f) {
        try {
            f();
        } catch (const std::exception&) {
            Nota(-1);
        } catch (...) {
            Nota(-1);
        }
    }
    void Nota(int numero) {
        if (!Fallito) Numero = numero;
        Fallito = true;
    }
};

void Chiama(const std::function<void()>& f) {
    if (f) f();
}
bool Chiama(const std::function<bool()>& f) {
    return f ? f() : false;
}

void LavoroArchivio() {
    if (archive::StampaArchivioAttiva && contatoreCiclo % 100 == 0) {
        Chiama(serviziCiclo.StampaPaginaArchivio);
    } else if (archive::ControlloArchiviazione) {
        Chiama(serviziCiclo.ControllaArchiviazione);
        archive::ControlloArchiviazione = false;
    } else if (archive::ArchiviazioneInCorso) {
        Chiama(serviziCiclo.CreaStoricoOra);
        archive::ArchiviazioneInCorso = false;
    } else if (archive::TrasferimentoInCorso) {
        Chiama(serviziCiclo.TravasaEventiOra);
        archive::TrasferimentoInCorso = false;
    }
}

// Takes the event queue empty. A call that takes nothing (PescaEvento already running further
// up, or failing) ends the loop: the records wait for the next tick.
void SvuotaCodaEventi() {
    int prima = events::CodaEventi.Conta();
    while (prima > 0) {
        Chiama(serviziCiclo.PescaEvento);
        const int dopo = events::CodaEventi.Conta();
        if (dopo >= prima) break;
        prima = dopo;
    }
    Chiama(serviziCiclo.UpdateShow);
}

// The first case that applies is served; a queue whose window is already open, or whose printer
// cannot print now, lets the next case be tried.
void ServiCode() {
    if (events::CodaTerminali.Conta() > 0) {
        Chiama(serviziCiclo.InviaCodaTerminali);
        return;
    }
    if (events::CodaStampa.Conta() > 0 && Chiama(serviziCiclo.StampantePronta)) {
        Chiama(serviziCiclo.StampaCodaEventi);
        return;
    }
    if (events::CodaEventi.Conta() > 0) {
        if (!panelcomm::ElaborazioneLinea) SvuotaCodaEventi();
        return;
    }
    if (events::CodaAck.Conta() > 0 && !events::AckAperta) {
        Chiama(serviziCiclo.MostraFrmAck);
        return;
    }
    if (events::CodaValoriAnalogici.Conta() > 0 && !archive::ValoriAnalogiciAperta) {
        Chiama(serviziCiclo.MostraFrmVA);
        const QString valore = events::CodaValoriAnalogici.Preleva();
        if (serviziCiclo.SetCurrentVA) serviziCiclo.SetCurrentVA(valore);
        return;
    }
    if (events::CodaMsgTerminali.Conta() > 0 && !links::MsgTerminaliAperta) {
        Chiama(serviziCiclo.MostraFrmMsgTerminali);
        return;
    }
    if (links::CodaRichiesteAccesso.Conta > 0) {
        if (links::PasswordServerAperta)
            Chiama(serviziCiclo.FocusPasswordServer);
        else
            Chiama(serviziCiclo.MostraPasswordServer);
    }
}

} // namespace

ServiziCiclo& ServiziTick() {
    return serviziCiclo;
}

int ContatoreCiclo() {
    return contatoreCiclo;
}
int ContatoreArchivio() {
    return contatoreArchivio;
}

void ResetCicloPrincipale() {
    contatoreCiclo = 0;
    contatoreArchivio = 0;
    serviziCiclo = Predefiniti();
}

bool AttesaChiusura() {
    if (!ChiusuraInCorso) return false;
    Chiama(serviziCiclo.PassoChiusura);
    return true;
}

void TickPrincipale() {
    Errori errori;
    contatoreCiclo = contatoreCiclo % CicliTick + 1;
    errori.Passo([] {
        if (events::SirenaAttiva && contatoreCiclo % 10 == 0) Chiama(serviziCiclo.Beep);
    });
    errori.Passo([] { AttesaChiusura(); });
    if (++contatoreArchivio > LimiteContatoreArchivio) {
        contatoreArchivio = 0;
        archive::ControlloArchiviazione = true;
    }
    errori.Passo(LavoroArchivio);
    errori.Passo(ServiCode);
    if (contatoreCiclo % 20 == 0) {
        errori.Passo([] {
            if (!operators::OperatoriAperta) Chiama(serviziCiclo.ControllaChiave);
        });
        errori.Passo([] { Chiama(serviziCiclo.AggiornaBarraStato); });
        errori.Passo([] { Chiama(serviziCiclo.RitentaRigheEventi); });
    }
    if (errori.Fallito) LogErrore(errori.Numero, QStringLiteral("frmbase:Tick"));
}

namespace {

bool ProvaInattive() {
    for (int n = 1; n <= links::NumNodiLinks && n < links::StatoLinks.size(); ++n) {
        const links::TipoLink tipo = links::NodiLinks[n].Tipo;
        if (links::FamigliaDelTipo(tipo) || links::IsScheda(tipo) || tipo == links::TipoLink::TLC ||
            tipo == links::TipoLink::TER || tipo == links::TipoLink::MON)
            continue;
        if (links::StatoLinks[n].AttivitaLinea != 0) return false;
    }
    links::ComponentiLinea& c = links::Componenti();
    auto chiuso = [&c](links::FamigliaDriver f) { return !c.DriverChiuso || c.DriverChiuso(f); };
    if (links::LinkRetePresente && c.TuttiLinkChiusi && !c.TuttiLinkChiusi()) return false;
    if (links::LinkTvcPresente && !chiuso(links::FamigliaDriver::TVC)) return false;
    if (links::LinkZntPresente && !chiuso(links::FamigliaDriver::ZNT)) return false;
    if (links::LinkVdsPresente && !chiuso(links::FamigliaDriver::VDS)) return false;
    if (links::LinkRftPresente && !chiuso(links::FamigliaDriver::RFT)) return false;
    return true;
}

} // namespace

// A test that fails counts as not idle; the shutdown's tick limit still ends the program.
bool LineeInattive() {
    try {
        return ProvaInattive();
    } catch (...) {
        return false;
    }
}

} // namespace app
