#pragma once
// The opening of a main window drawn on one surface (the live map windows and the placement
// editors): the window takes its object name and deletes itself when closed; its central widget
// "Centrale" is the surface, whose events the window itself filters.
class QMainWindow;
class QWidget;

namespace core {

QWidget* CreaSuperficieCentrale(QMainWindow* finestra, const char* nome);

} // namespace core
