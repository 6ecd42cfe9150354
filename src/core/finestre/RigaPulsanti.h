#pragma once
// A row of buttons across the window, each at least as wide as its caption needs, the room left
// shared out so they come as even as they can. Where the window is too narrow for every button
// on one row, they go on two rows (or more), split as evenly as they go, so no caption is cut,
// no button is hidden, and the window can be narrower than the whole row.
#include <QLayout>
#include <QList>

namespace core {

class RigaPulsanti : public QLayout {
public:
    explicit RigaPulsanti(QWidget* genitore = nullptr);
    ~RigaPulsanti() override;

    void addItem(QLayoutItem* elemento) override;
    int count() const override { return int(elementi_.size()); }
    QLayoutItem* itemAt(int i) const override { return elementi_.value(i); }
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;
    QSize sizeHint() const override;    // every button on one row
    QSize minimumSize() const override; // one button a row
    void setGeometry(const QRect& r) override;

    // How many buttons each row takes at that width of the layout (its margins included).
    int PerRiga(int larghezza) const;

private:
    QList<QLayoutItem*> Visibili() const;
    int Spazio(bool verticale) const;
    int Altezza() const; // the tallest button's
    QList<QLayoutItem*> elementi_;
};

} // namespace core
