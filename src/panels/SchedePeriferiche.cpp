/*
 * Builds the sorted list of panels in memory and prints either that list or the full sheet of one
 * panel. LoadElencoPeriferiche turns the panels in ListaPeriferiche that are not cancelled into
 * rows, and StampaElencoPeriferiche prints the rows it is given without sorting or filtering them
 * again. StampaSchedePeriferiche looks up one panel by server and code, and StampaScheda then
 * walks its record from identity down to sensors. Both printing routines use
 * CanaleSchedePeriferiche, which has to be open before the local Stampa helper is called and is
 * closed by the routine that opened it.
 */
#include "panels/SchedePeriferiche.h"

#include "core/Utilita.h"
#include "links/ModelloLinks.h"
#include "maps/ServiziMappe.h"
#include "panels/GlobaliPeriferiche.h"
#include "panels/ImpostaPeriferica.h"
#include "panels/Periferiche.h"
#include "panels/Sensori.h"
#include "panels/TestiPeriferica.h"
#include "panels/TipiPeriferica.h"
#include "platform/PrimoErrore.h"
#include "platform/Printing.h"

namespace panels {

// DescrTipoSensore checks a type against MaxTipoSensore but then indexes the icon table, so the
// two limits have to change together.
static_assert(maps::MaxIdIconeSensori == MaxTipoSensore, "one icon per sensor type");

// A type outside 0..62, such as the -1 of a free entry, gives a null string. A valid type whose
// icon has no description falls back to its number, so type 7 prints as "7".
QString DescrTipoSensore(int tipo) {
    if (tipo < 0 || tipo > MaxTipoSensore) return QString();
    const QString& d = maps::IconeSensori[tipo].Descrizione;
    return d.isEmpty() ? QString::number(tipo) : d;
}

namespace {

// The auxiliary-input lines of the sheet have texts of their own: 442..444 name link errors.
constexpr int TestoTitoloAusiliari = 721;
constexpr int TestoAusiliareTelecomando = 722;
constexpr int TestoAusiliareZona = 723;

// With fine false the next piece continues the same row; the last piece of a row passes true.
void Stampa(int colonna, const QString& testo, bool fine) {
    platform::Stampa::Istanza().StampaAColonna(CanaleSchedePeriferiche, colonna, testo, fine);
}
void Etichettata(int etichetta, const QString& valore) {
    Stampa(0, Testo(etichetta) + QLatin1Char(' '), false);
    Stampa(0, valore, true);
}

// With sectors the number leaves its row open so that the sector can follow at column 40; without
// them the number closes the row itself. An empty row separates one sensor from the next.
void StampaSensore(int n, const RecordSensore& s, bool settori) {
    Stampa(0, Testo(343) + QLatin1Char(' '), false);
    Stampa(0, QString::number(n), !settori);
    if (settori) Stampa(40, Testo(344) + QLatin1Char(' ') + QString::number(s.Settore), true);
    Etichettata(333, s.Descrizione);
    Etichettata(336, DescrTipoSensore(s.NTipo));
    Stampa(0, QString(), true);
}

void StampaScheda(const RecordPeriferica& p) {
    // Decides three things: the panel's own code row appears only without sectors, the sector
    // block only with them, and the general sensor list shows each sensor's sector only with them.
    const bool settori = HaSettori(p.tipo);
    core::StampaTitolo(330);
    Etichettata(331, QString::number(p.CodPeriferica));
    Etichettata(333, p.descrizione);
    Etichettata(334, p.locazione);
    // A printed code leaks, whatever the type: the sheet says only that the panel has one.
    if (!settori) Etichettata(335, p.coduso.isEmpty() ? QString() : QStringLiteral("****"));
    Etichettata(336, CaptionTipo(p.tipo));
    if (!p.note.isEmpty()) Etichettata(337, p.note);
    if (p.Telecomandi) {
        core::StampaTitolo(338);
        for (int i = 1; i <= MaxTelecomandi; ++i)
            Stampa(0, QString::number(i) + QStringLiteral(": ") + p.ListaTelecomandi[i].Descrizione, true);
    }
    if (p.IngressiAusiliari) {
        core::StampaTitolo(TestoTitoloAusiliari);
        for (int i = 1; i <= MaxAusiliari; ++i) {
            const RecordAusiliare& a = p.Ausiliare[i];
            QString riga = QString::number(i) + QStringLiteral(": ");
            if (a.Abilitato) {
                // Numero is 0 when no command is assigned, and the range test also keeps a stray
                // number from indexing past the array. The row is still printed, with the number
                // and an empty description.
                const QString comando = a.Numero >= 1 && a.Numero <= MaxTelecomandi
                                            ? p.ListaTelecomandi[a.Numero].Descrizione
                                            : QString();
                riga += Testo(TestoAusiliareTelecomando) + QLatin1Char(' ') + QString::number(a.Numero) +
                        QStringLiteral(": ") + comando;
            } else if (a.ComeZona) {
                // Auxiliary input 3 is shown as sensor 143. An input that is neither Abilitato nor
                // ComeZona leaves just its own number on the row.
                riga +=
                    Testo(TestoAusiliareZona) + QLatin1Char(' ') + QString::number(PrimoSensoreAusiliare + i);
                if (a.SegueCentrale) riga += Testo(445);
            }
            Stampa(0, riga, true);
        }
    }
    if (p.AbilitaReleCentrale) {
        core::StampaTitolo(575);
        // ListaRele holds only the unused entry 0 until it is sized to the panel's type, so the
        // size test is what ends the loop for a record not yet sized.
        for (int i = 1; i <= NumTelecomandiTipo(p.tipo) && i < p.ListaRele.size(); ++i)
            Stampa(0, QString::number(i) + QStringLiteral(": ") + p.ListaRele[i].Descrizione, true);
    }
    if (settori) {
        core::StampaTitolo(339);
        for (int i = 1; i <= NumSettoriTipo(p.tipo) && i <= MaxSettori; ++i) {
            const RecordSettore& s = p.Settori[i];
            Stampa(0, Testo(340) + Cifre(i, 2), true);
            Etichettata(333, s.Descrizione);
            // A printed code leaks: the sheet says only that the sector has one.
            Etichettata(335, s.CodiceUso.isEmpty() ? QString() : QStringLiteral("****"));
            if (!s.NoteSett.isEmpty()) Etichettata(341, s.NoteSett);
            Stampa(0, QString(), true);
        }
    }
    // Slot-based panels take their sensors from the slots, where numbering restarts at 1 in each
    // slot or module; p.Sensori is not printed for them.
    if (IsTarvesco(p.tipo)) {
        // Free entries (type -1) are numbers not in use: they are not sensors of the slot.
        for (int s = 1; s <= p.NumSlot && s < p.Slot.size(); ++s) {
            const RecordSlot& slot = p.Slot[s];
            if (slot.Tipo == 0) {
                for (int n = 1; n <= 8; ++n)
                    if (slot.Sensori[n].NTipo != -1) StampaSensore(n, slot.Sensori[n], false);
            } else if (slot.Tipo == 1) {
                for (int l = 1; l <= 2; ++l)
                    for (int m = 1; m <= 2; ++m) {
                        const RecordModulo& modulo = slot.Linee[l].Moduli[m];
                        for (int n = 1; n <= modulo.NumSensori && n < modulo.Sensori.size(); ++n)
                            if (modulo.Sensori[n].NTipo != -1) StampaSensore(n, modulo.Sensori[n], false);
                    }
            }
        }
    } else if (p.NumSensori > 0) {
        core::StampaTitolo(342);
        for (int n = 1; n <= p.NumSensori && n < p.Sensori.size(); ++n) {
            if (p.Sensori[n].NTipo == -1) continue;
            // Numbers above the type's own limit are printed only if they belong to an enabled
            // auxiliary input, for example 142 for input 2.
            if (n <= MaxNumSensoreTipo(p.tipo) || IsAusiliareAbilitato(n, p))
                StampaSensore(n, p.Sensori[n], settori);
        }
    }
}

} // namespace

QVector<RigaElencoPeriferiche> LoadElencoPeriferiche(bool alfabetico) {
    QVector<RigaElencoPeriferiche> righe;
    platform::PrimoErrore errori(0);
    errori.Passo([&] {
        const bool standAlone = links::WksLocale.TipoWKS == links::StandAlone;
        for (int i = 1; i <= NumPeriferiche && i < ListaPeriferiche.size(); ++i) {
            const RecordPeriferica& p = ListaPeriferiche[i];
            if (p.Cancellata) continue;
            RigaElencoPeriferiche r;
            // Keys are compared as text, so ordering by code relies on Cifre giving numbers of
            // equal width.
            r.Chiave = standAlone ? QLatin1Char(' ') + Cifre(p.CodPeriferica, 3)
                                  : QLatin1Char(' ') + Cifre(p.ServId, 2) + QLatin1Char('-') +
                                        Cifre(p.CodPeriferica, 3);
            r.Descrizione = QLatin1Char(' ') + p.descrizione + QLatin1Char(' ');
            // The position in ListaPeriferiche, not in the returned list: sorting and skipped
            // panels make the two differ.
            r.Indice = i;
            // Before the first row whose text is greater (by character codes); equal texts after.
            int pos = static_cast<int>(righe.size());
            for (int k = 0; k < righe.size(); ++k) {
                const QString& c = alfabetico ? righe[k].Descrizione : righe[k].Chiave;
                if (c > (alfabetico ? r.Descrizione : r.Chiave)) {
                    pos = k;
                    break;
                }
            }
            // If no greater text was found, pos is still the size and the row is appended. With
            // codes 1 and 3 already listed, code 2 stops at k = 1 and goes between them.
            righe.insert(pos, r);
        }
    });
    errori.Riporta(QStringLiteral("errore LoadElencoPeriferiche"));
    return righe;
}

bool StampanteSchedePeriferiche() {
    return platform::Stampa::Istanza().InterrogaCanale(CanaleSchedePeriferiche) != 0;
}

void StampaElencoPeriferiche(const QVector<RigaElencoPeriferiche>& righe) {
    platform::PrimoErrore errori(0);
    platform::Stampa& stampa = platform::Stampa::Istanza();
    errori.Passo([&] {
        if (!stampa.ApriCanale(CanaleSchedePeriferiche)) return;
        Stampa(0, Testo(382) + QLatin1Char(' '), false);
        // The heading starts at column 7 while descriptions are printed at 6, because each
        // description begins with a space.
        Stampa(7, Testo(333), true);
        Stampa(0, QStringLiteral(" "), true);
        for (const RigaElencoPeriferiche& r : righe) {
            Stampa(0, r.Chiave, false);
            Stampa(6, r.Descrizione, true);
        }
    });
    // The return above leaves only the step, so this point is also reached when the channel did
    // not open; hence the test before closing.
    if (stampa.CanaleAperto(CanaleSchedePeriferiche)) stampa.ChiudiCanale(CanaleSchedePeriferiche);
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

void StampaSchedePeriferiche(int servId, int codPeriferica) {
    platform::PrimoErrore errori(0);
    platform::Stampa& stampa = platform::Stampa::Istanza();
    if (!stampa.ApriCanale(CanaleSchedePeriferiche)) return;
    errori.Passo([&] {
        const int i = IndicePeriferica(servId, codPeriferica);
        // Leaves only this step when the panel is not in the list: the form feed is still sent and
        // the channel still closed.
        if (i <= 0) return;
        RecordPeriferica copia;
        CopyPeriferica(ListaPeriferiche[i], copia);
        StampaScheda(copia);
    });
    // Character 12 is the form feed that ends the page.
    errori.Passo([&] { Stampa(0, QString(QChar(12)), true); });
    stampa.ChiudiCanale(CanaleSchedePeriferiche);
    if (errori) core::LogErrore(0, 22, errori.Numero(), QString());
}

} // namespace panels
