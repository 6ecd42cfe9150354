#include "events/finestre/ModelloListaEventi.h"

#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "platform/LanguageTexts.h"

#include <QFont>

namespace events {

namespace {
constexpr int TestoRipristinato = 797;
}

ClasseEvento ClasseDi(int codice) {
    if (codice < 1 || codice >= CodiciEvento.size()) return ClasseEvento::Normale;
    const int gruppo = CodiciEvento[codice].EventodiGruppo;
    const int g = gruppo ? gruppo : codice;
    switch (g) {
    case 111:
        return ClasseEvento::Allarme;
    case 114:
        return ClasseEvento::Manomissione;
    case 113:
        return ClasseEvento::Guasto;
    case 115:
        return ClasseEvento::Inserimento;
    default:
        return ClasseEvento::Normale;
    }
}

QColor ColoreClasse(ClasseEvento c) {
    switch (c) {
    case ClasseEvento::Allarme:
        return QColor(0xff, 0xb3, 0xb3);
    case ClasseEvento::Manomissione:
        return QColor(0xff, 0xd5, 0x99);
    case ClasseEvento::Guasto:
        return QColor(0xff, 0xf3, 0xa6);
    case ClasseEvento::Inserimento:
        return QColor(0xc8, 0xe6, 0xc9);
    case ClasseEvento::Normale:
        break;
    }
    return QColor(Qt::white);
}

ModelloListaEventi::ModelloListaEventi(QObject* parent) : QAbstractListModel(parent) {
    Aggiorna();
}

int ModelloListaEventi::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : righe_;
}

QVariant ModelloListaEventi::data(const QModelIndex& index, int role) const {
    const RigaListaEventi* r = index.isValid() ? RigaLista(index.row()) : nullptr;
    if (!r) return {};
    switch (role) {
    case Qt::DisplayRole:
        return r->Ripristinata
                   ? r->Testo + QStringLiteral(" (") +
                         platform::TestiLingua::Istanza().Testo(TestoRipristinato) + QLatin1Char(')')
                   : r->Testo;
    case Qt::BackgroundRole:
        return r->Ripristinata ? QColor(0xe0, 0xe0, 0xe0) : ColoreClasse(ClasseDi(r->Codice));
    case Qt::ForegroundRole:
        return r->Ripristinata ? QColor(Qt::darkGray) : QColor(Qt::black);
    case Qt::FontRole:
        if (r->AttesaAck && !r->Ripristinata) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case RuoloId:
        return QVariant::fromValue(r->Id);
    case RuoloKey:
        return r->Key;
    default:
        return {};
    }
}

bool ModelloListaEventi::Aggiorna() {
    if (generazione_ == GenerazioneListe()) return false;
    beginResetModel();
    righe_ = NumRigheListaEventi();
    generazione_ = GenerazioneListe();
    endResetModel();
    return true;
}

} // namespace events
