/*
 * Turns the address of a panel element into the text shown to the operator. GetDescrZona picks a
 * helper by the address type; the helper cuts its numbers out of the fixed digit positions of the
 * element code, looks the element up in the panel's configuration and builds the text in a
 * Descrizione. That object also carries the optional icon output and any error, which is reported
 * once after the helper returns. Settings owned elsewhere come through the replaceable
 * ServiziDescrizioni.
 */
#include "events/DescrizioniElementi.h"

#include "core/Utilita.h"
#include "events/CodiciEvento.h"
#include "events/GlobaliEventi.h"
#include "panels/TipiPeriferica.h"
#include "platform/CampiFissi.h"
#include "platform/LanguageTexts.h"
#include "platform/PrimoErrore.h"

namespace events {

namespace {

ServiziDescrizioni predefiniti;
ServiziDescrizioni* correnti = &predefiniti;

QString Testo(int n) {
    return platform::TestiLingua::Istanza().Testo(n);
}

QString Numero(int n) {
    return QString::number(n);
}

// Digits at 1-based positions da..da+n-1 of the element code; anything but ASCII digits reads as 0.
int Cifre(const QString& codice, int da, int n) {
    // In "0112305", three digits from position 3 give 123 and two from position 6 give 5. Since
    // unreadable digits become 0, the helpers treat 0 as "no such number".
    return platform::LeggiCampo(codice, da - 1, n).value_or(0);
}

// Working state of one description. The icon pointer may be null, and it is written only when an
// element with an icon is found, so the caller's value otherwise survives.
struct Descrizione {
    QString testo;
    int* tipoIcona;
    platform::PrimoErrore errore{0};

    // The blank goes in even when x is empty; some callers rely on this and then add a fallback
    // word without a blank of its own.
    void Accoda(const QString& x) {
        testo.reserve(testo.size() + 1 + x.size()); // one allocation, not a joined text and a copy
        testo += QLatin1Char(' ');
        testo += x;
    }
    void Icona(int t) {
        if (tipoIcona) *tipoIcona = t;
    }
};

// Digits 3 to 5 are the actuation, 6 and 7 its element. Code "0101203" means actuation 12, element
// 3; beyond the list it reads " 12-3". With actuation 0 an element still shows as " 0-3", and with
// both 0 the text stays empty.
void Attuazione(const panels::RecordPeriferica& p, const QString& c, Descrizione& d) {
    const int a = Cifre(c, 3, 3);
    const int m = Cifre(c, 6, 2);
    if (a < 1) {
        if (m >= 1) d.testo = QStringLiteral(" 0-") + Numero(m);
        return;
    }
    // The lists are indexed from 1, so a number must pass both the configured count and the
    // vector's size, which may disagree.
    if (a > p.NumAttuazioni || a >= p.Attuazioni.size()) {
        // Beyond the list the numbers still tell the operator which element it is.
        d.Accoda(Numero(a) + QLatin1Char('-') + Numero(m));
        return;
    }
    const panels::RecordAttuazione& att = p.Attuazioni[a];
    QString parte = att.Descrizione.isEmpty() ? Numero(att.IdAttuazione) : att.Descrizione;
    if (m >= 1) {
        if (m > att.NumElementi || m >= att.Elementi.size()) {
            parte += QLatin1Char('-') + Numero(m);
        } else if (att.Elementi[m].Descrizione.isEmpty()) {
            parte += QLatin1Char('-') + Numero(m);
        } else {
            parte += QLatin1Char(' ') + att.Elementi[m].Descrizione;
            d.Icona(att.Elementi[m].TipoIcone);
        }
    }
    d.Accoda(parte);
}

// Uses the same digit layout as Attuazione. An unnamed zone shows its configured NumZona, not its
// place in the list, and the icon is set only for an element that has a description.
void ElementoZona(const panels::RecordPeriferica& p, const QString& c, Descrizione& d) {
    const int z = Cifre(c, 3, 3);
    const int s = Cifre(c, 6, 2);
    if (z < 1) {
        if (s >= 1) d.testo = QStringLiteral(" 0-") + Numero(s);
        return;
    }
    if (z > p.NumZone || z >= p.Zone.size()) {
        d.Accoda(Numero(z) + QLatin1Char('-') + Numero(s));
        return;
    }
    const panels::RecordZonaElementi& zona = p.Zone[z];
    QString parte = zona.Descrizione.isEmpty() ? Numero(zona.NumZona) : zona.Descrizione;
    if (s >= 1) {
        if (s > zona.NumElementi || s >= zona.Elementi.size() || zona.Elementi[s].Descrizione.isEmpty()) {
            parte += QLatin1Char('-') + Numero(s);
        } else {
            parte += QLatin1Char(' ') + zona.Elementi[s].Descrizione;
            d.Icona(zona.Elementi[s].NTipo);
        }
    }
    d.Accoda(parte);
}

void Rele(const panels::RecordRele& r, int n, Descrizione& d) {
    d.Accoda(r.Descrizione.isEmpty() ? Testo(TestoDispositivo) + QLatin1Char(' ') + Numero(n)
                                     : r.Descrizione);
    d.Icona(r.TipoIcone);
}

void PuntoLinea(const panels::RecordPeriferica& p, const QString& c, bool numeriche, Descrizione& d) {
    const int linea = Cifre(c, 3, 1);
    const int k = Cifre(c, 4, 1);
    const int parte = Cifre(c, 5, 1);
    const int n = Cifre(c, 6, 2);
    if (k < 1) return;
    if (k >= int(p.Slot.size()) || linea < 1 || linea >= int(p.Slot[k].Linee.size())) {
        // The slot or line is not in the panel's configuration: the text stays empty and the error
        // is kept for GetDescrZona to report.
        d.errore.Nota(0);
        return;
    }
    const panels::RecordSlot& slot = p.Slot[k];
    const panels::RecordLinea& l = slot.Linee[linea];
    if (numeriche) {
        d.testo = Numero(k) + QLatin1Char('-') + Numero(linea);
    } else {
        d.Accoda(slot.descrizione);
        d.Accoda(l.descrizione.isEmpty() ? Testo(TestoLinea) + QLatin1Char(' ') + Numero(linea)
                                         : l.descrizione);
    }
    if (parte == 2) {
        // The channel count is held as text; one that is not a number converts to 0, so channels
        // from 1 up then get the numbered fallback.
        const int canali = l.NumZone.trimmed().toInt();
        if (n > canali || n >= l.Zone.size()) {
            d.Accoda(Testo(TestoCanale));
            d.Accoda(Numero(n));
        } else {
            d.Accoda(l.Zone[n]);
            // Accoda has already added the blank for the empty name, so the fallback goes straight
            // after it.
            if (l.Zone[n].isEmpty()) d.testo += Testo(TestoCanale) + QLatin1Char(' ') + Numero(n);
        }
    } else if (parte == 0 || parte == 1) {
        // The part digit counts modules from 0, while Moduli is indexed from 1.
        const int m = parte + 1;
        const panels::RecordModulo& modulo = l.Moduli[m];
        if (n > modulo.NumSensori || n >= modulo.Sensori.size()) {
            d.Accoda(Numero(n));
        } else {
            const panels::RecordSensore& s = modulo.Sensori[n];
            d.Accoda(s.Descrizione);
            d.Icona(s.NTipo);
            if (s.Descrizione.isEmpty())
                d.testo += Testo(m == 2 ? TestoSensoreMod2 : TestoSensore) + QLatin1Char(' ') + Numero(n);
        }
    }
    // a module digit above 2 names no module: nothing more to say
}

void SensoreSlot(const panels::RecordPeriferica& p, const QString& c, bool numeriche, Descrizione& d) {
    const int k = Cifre(c, 4, 1);
    const int n = Cifre(c, 6, 2);
    if (k < 1) return;
    if (k >= int(p.Slot.size())) {
        d.errore.Nota(0);
        return;
    }
    const panels::RecordSlot& slot = p.Slot[k];
    if (numeriche)
        d.testo = Numero(k);
    else
        d.Accoda(slot.descrizione);
    // A slot has sensors 1 to 8; with any other number the text names the slot alone.
    if (n < 1 || n > 8) return;
    const panels::RecordSensore& s = slot.Sensori[n];
    if (s.Descrizione.isEmpty()) {
        d.Accoda(Testo(TestoLinea));
        d.Accoda(Numero(n));
    } else {
        d.Accoda(s.Descrizione);
    }
    d.Icona(s.NTipo);
}

// The number is in digits 5 to 7. Up to 512 it is a sensor, shown by number if unnamed or if its
// NTipo is -1; from 600 it is looked up as a special event text. Zero and 513 to 599 leave the
// text empty.
void Sensore(const panels::RecordPeriferica& p, const QString& c, Descrizione& d) {
    const int n = Cifre(c, 5, 3);
    if (n >= 1 && n <= 512) {
        QString testo;
        if (n <= p.NumSensori && n < p.Sensori.size() && p.Sensori[n].NTipo != -1) {
            testo = p.Sensori[n].Descrizione;
            d.Icona(p.Sensori[n].NTipo);
        }
        d.Accoda(testo.isEmpty() ? Numero(n) : testo);
    } else if (n >= 600 && n <= 999) {
        const QString modello = correnti->TestoEventoMorlivo(n);
        if (!modello.isEmpty())
            d.Accoda(modello);
        else
            d.testo = QStringLiteral(" MORLIVO: ") + Numero(n);
    }
}

// A zone number that is 0 or unreadable still yields " 0", unlike the helpers that return an empty
// text.
void Zona(const panels::RecordPeriferica& p, const QString& c, Descrizione& d) {
    const int z = Cifre(c, 3, 3);
    if (z < 1) {
        d.testo = QStringLiteral(" 0");
        return;
    }
    if (z > p.NumZone || z >= p.Zone.size()) {
        d.Accoda(Numero(z));
        return;
    }
    const panels::RecordZonaElementi& zona = p.Zone[z];
    d.Accoda(zona.Descrizione.isEmpty() ? Numero(zona.NumZona) : zona.Descrizione);
    d.Icona(zona.TipoIcone);
}

} // namespace

QString GetDescrZona(const panels::RecordPeriferica& p, const panels::IndirizzoElemento& a, int* tipoIcona) {
    Descrizione d{QString(), tipoIcona};
    const QString& c = a.Codice;
    const bool numeriche = correnti->EtichetteNumeriche();
    switch (a.Tipo) {
    case 1:
        Attuazione(p, c, d);
        break;
    case 2:
        ElementoZona(p, c, d);
        break;
    case 3:
        if (const int n = Cifre(c, 3, 3); n >= 1 && n < p.ListaTrasmDevice.size())
            Rele(p.ListaTrasmDevice[n], n, d);
        break;
    case 4:
    case 5: {
        // Types 4 and 5 share one list of outputs and differ only in where the number sits: digits
        // 3 to 5 or 5 to 7.
        const int n = a.Tipo == 4 ? Cifre(c, 3, 3) : Cifre(c, 5, 3);
        if (n >= 1 && n < p.ListaRele.size()) Rele(p.ListaRele[n], n, d);
        break;
    }
    case 6:
        // A number out of range is shown as it is, so unreadable digits give " 0".
        if (const int n = Cifre(c, 5, 3); n >= 1 && n <= panels::MaxTelecomandi)
            d.Accoda(p.ListaTelecomandi[n].Descrizione);
        else
            d.Accoda(Numero(n));
        break;
    case 7:
        PuntoLinea(p, c, numeriche, d);
        break;
    case 8:
        SensoreSlot(p, c, numeriche, d);
        break;
    case 9:
    case 17:
        Sensore(p, c, d);
        break;
    case 19:
        Zona(p, c, d);
        break;
    default:
        break;
    }
    d.errore.Riporta(QStringLiteral("GetDescrZona"));
    return d.testo;
}

QString GetDescrEvZona(const panels::RecordPeriferica& p, int codice, const panels::IndirizzoElemento& a) {
    // The validity test must come first, as it guards the index into the table.
    if (!IsCodiceValido(codice) || !CodiciEvento[codice].EventodiZona) return QString();
    return GetDescrZona(p, a);
}

ServiziDescrizioni& serviziDescrizioni() {
    return *correnti;
}

void ImpostaServiziDescrizioni(ServiziDescrizioni* s) {
    // Only the pointer is kept: an installed object must outlive its use here, or be replaced with
    // nullptr before it is destroyed.
    correnti = s ? s : &predefiniti;
}

bool ServiziDescrizioni::EtichetteNumeriche() {
    return false;
}

QString ServiziDescrizioni::TestoEventoMorlivo(int) {
    return QString();
}

} // namespace events
