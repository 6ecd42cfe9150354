#include "events/RecordCodaEventi.h"

#include "events/OraeData.h"
#include "events/StatiEvento.h"
#include "panelcomm/ServiziLineeCentrali.h"
#include "platform/CampiFissi.h"

#include <algorithm>

namespace events {

namespace {

constexpr int LunghezzaIdentita = 8; // "#" + 2 + 3 + 2

// The field at index `da`, `cifre` wide; 0 and false when it cannot be read.
bool LeggiNumero(QStringView t, qsizetype da, int cifre, int& n) {
    const auto v = platform::LeggiCampo(t, da, cifre);
    n = v.value_or(0);
    return v.has_value();
}

bool TipoValido(QChar t) {
    return t == QLatin1Char('N') || t == QLatin1Char('R') || t == QLatin1Char('U');
}

// The text built last and the record it reads back as: the queue hands a new record to its
// consumer at once, which then reads the very text just built.
struct UltimoComposto {
    QString Testo;
    RecordCodaEventi Letto;
};
UltimoComposto ultimo;

} // namespace

bool ComponiRecordCodaEventi(const RecordCodaEventi& r, QString& testo) {
    if (!TipoValido(r.Tipo) || r.CodiceElemento.size() != 7 || r.OraeData.size() != LunghezzaOraeData)
        return false;
    const auto entra = [](int v, int cifre) { return v >= 0 && v < (cifre == 2 ? 100 : 1000); };
    if (!entra(r.Codice, 3) || !entra(r.Key, 3) || !entra(r.Extra, 3)) return false;
    const bool identita = r.HaIdentita;
    if (identita && (!entra(r.ServId, 2) || !entra(r.CodPeriferica, 3) || !entra(r.NumSettore, 2)))
        return false;
    // Written in place into a text of its final length: one record for every change of state.
    QString t(LunghezzaRecordCodaEventi + (identita ? LunghezzaIdentita : 0), Qt::Uninitialized);
    QChar* p = t.data();
    const auto cifre = [&p](int v, int n) {
        for (int i = n - 1; i >= 0; --i, v /= 10)
            p[i] = QChar(char16_t(u'0' + v % 10));
        p += n;
    };
    const auto testoFisso = [&p](const QString& s) {
        std::copy(s.cbegin(), s.cend(), p);
        p += s.size();
    };
    *p++ = r.Tipo;
    cifre(r.Codice, 3);
    cifre(r.Key, 3);
    testoFisso(r.CodiceElemento);
    cifre(r.Extra, 3);
    testoFisso(r.OraeData);
    *p++ = r.Stato;
    if (identita) {
        *p++ = QLatin1Char('#');
        cifre(r.ServId, 2);
        cifre(r.CodPeriferica, 3);
        cifre(r.NumSettore, 2);
    }
    testo = t;
    ultimo.Testo = t;
    ultimo.Letto = r;
    if (!identita) ultimo.Letto.ServId = ultimo.Letto.CodPeriferica = ultimo.Letto.NumSettore = 0;
    return true;
}

bool LeggiRecordCodaEventi(const QString& testo, RecordCodaEventi& r) {
    if (testo.isSharedWith(ultimo.Testo) && !testo.isEmpty()) {
        r = ultimo.Letto;
        return true;
    }
    r = RecordCodaEventi{};
    if (testo.size() < LunghezzaRecordCodaEventi) return false;
    const QStringView t(testo);
    bool ok = TipoValido(t[0]);
    r.Tipo = t[0];
    ok &= LeggiNumero(t, 1, 3, r.Codice);
    ok &= LeggiNumero(t, 4, 3, r.Key);
    r.CodiceElemento = t.mid(7, 7).toString();
    ok &= LeggiNumero(t, 14, 3, r.Extra);
    r.OraeData = t.mid(17, 16).toString();
    r.Stato = t[33];
    if (testo.size() >= LunghezzaRecordCodaEventi + LunghezzaIdentita && t[34] == QLatin1Char('#')) {
        r.HaIdentita = LeggiNumero(t, 35, 2, r.ServId) && LeggiNumero(t, 37, 3, r.CodPeriferica) &&
                       LeggiNumero(t, 40, 2, r.NumSettore);
    }
    return ok;
}

QString TestoRecord(const QString& voce) {
    return voce.left(LunghezzaRecordCodaEventi);
}

void ImpostaIdentita(RecordCodaEventi& r, int key) {
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(key);
    r.HaIdentita = c != nullptr;
    if (!c) return;
    r.ServId = c->ServId;
    r.CodPeriferica = c->CodPeriferica;
    r.NumSettore = c->NumSettore;
}

int KeyAttuale(const RecordCodaEventi& r) {
    if (!r.HaIdentita) return r.Key;
    const panelcomm::RecordCentraleOnLine* c = KeyOnLine(r.Key);
    if (c && c->ServId == r.ServId && c->CodPeriferica == r.CodPeriferica && c->NumSettore == r.NumSettore)
        return r.Key;
    const int ora = panelcomm::GetKeyCentrale(r.ServId, r.CodPeriferica, r.NumSettore);
    if (ora > 0) {
        const panelcomm::RecordCentraleOnLine* n = KeyOnLine(ora);
        // a panel without sectors answers with its one key whatever the sector asked
        if (n && n->NumSettore == r.NumSettore) return ora;
    }
    return c ? -1 : r.Key;
}

} // namespace events
