#pragma once
// The active-event list as a model for a list view: rows read from events::ListeRicezione on
// demand, redrawn once per burst (Aggiorna) with the selection and the scroll position kept, so
// ten thousand entries stay quick. Alarms, tampers and faults are told apart by colour; an
// alarm waiting for acknowledgement is bold, one restored meanwhile is marked and greyed.
#include <QAbstractListModel>
#include <QColor>

#include <vector>

namespace events {

enum class ClasseEvento { Normale, Allarme, Manomissione, Guasto, Inserimento };
ClasseEvento ClasseDi(int codice);
QColor ColoreClasse(ClasseEvento c); // background of the row

class ModelloListaEventi : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int RuoloId = Qt::UserRole + 1; // the entry's id (quint64)
    static constexpr int RuoloKey = Qt::UserRole + 2;

    explicit ModelloListaEventi(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Tells the view what changed since the last call: the rows removed one by one and the new
    // ones appended (selection and scroll stay), or, after a large burst, a reset. True when
    // anything changed.
    bool Aggiorna();
    // The entry of row `riga` as this model shows it: 0 outside it.
    quint64 IdRiga(int riga) const {
        return riga >= 0 && size_t(riga) < ids_.size() ? ids_[size_t(riga)] : 0;
    }

private:
    quint64 generazione_ = ~quint64(0);
    std::vector<quint64> ids_; // the rows as the view knows them
};

} // namespace events
