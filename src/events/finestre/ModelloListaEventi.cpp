/*
 * Serves the active-event list to a view from a private snapshot of entry ids; texts, colours and
 * flags are looked up by id whenever the view asks. Aggiorna compares the snapshot with the live
 * list and edits it between Qt's begin and end calls, so the view's row numbers stay valid while
 * the live list moves on. An id that no longer has an entry gives an empty QVariant.
 */
#include "events/finestre/ModelloListaEventi.h"

#include "events/GlobaliEventi.h"
#include "events/ListeRicezione.h"
#include "platform/LanguageTexts.h"

#include <QFont>

#include <algorithm>

namespace events {

namespace {
constexpr int TestoRipristinato = 789;
constexpr size_t MaxRimozioniSingole = 64; // beyond, one reset costs less than the single removals
} // namespace

// An event belongs to the class of its group code, or of its own code when the group is 0: code
// 113 with group 0 is Guasto, with group 111 Allarme. Codes below 1 or past the table are Normale.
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
    return parent.isValid() ? 0 : int(ids_.size());
}

QVariant ModelloListaEventi::data(const QModelIndex& index, int role) const {
    const RigaListaEventi* r = index.isValid() && size_t(index.row()) < ids_.size()
                                   ? EntrataDiId(ids_[size_t(index.row())])
                                   : nullptr;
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
    // generazione_ starts at the highest quint64, so the constructor's call loads the list even if
    // the counter still reads 0.
    if (generazione_ == GenerazioneListe()) return false;
    generazione_ = GenerazioneListe();
    const std::vector<quint64>& nuovi = IdsListaEventi();
    // New entries have higher ids than every listed one: the lists differ by rows gone and a tail.
    const quint64 ultimo = ids_.empty() ? 0 : ids_.back();
    // The search needs ids in ascending order. With ids_ {3, 5, 8} and nuovi {3, 8, 9, 12}, ultimo
    // is 8 and coda 2: row 1 goes, then 9 and 12 are appended.
    const size_t coda = size_t(std::upper_bound(nuovi.begin(), nuovi.end(), ultimo) - nuovi.begin());
    std::vector<int> tolte;
    for (size_t i = 0, j = 0; i < ids_.size(); ++i) {
        if (j < coda && nuovi[j] == ids_[i])
            ++j;
        else
            tolte.push_back(int(i));
        if (tolte.size() > MaxRimozioniSingole) break;
    }
    if (tolte.size() > MaxRimozioniSingole) {
        beginResetModel();
        ids_ = nuovi;
        endResetModel();
        return true;
    }
    // From the last row back, so that the row numbers still to be removed are not shifted by an
    // earlier removal.
    for (auto it = tolte.rbegin(); it != tolte.rend(); ++it) {
        beginRemoveRows(QModelIndex(), *it, *it);
        ids_.erase(ids_.begin() + *it);
        endRemoveRows();
    }
    if (coda < nuovi.size()) {
        beginInsertRows(QModelIndex(), int(ids_.size()), int(ids_.size() + (nuovi.size() - coda)) - 1);
        ids_.insert(ids_.end(), nuovi.begin() + qsizetype(coda), nuovi.end());
        endInsertRows();
    }
    // A restored or acknowledged entry keeps its row and changes its look.
    if (!ids_.empty()) emit dataChanged(index(0), index(int(ids_.size()) - 1));
    return true;
}

} // namespace events
