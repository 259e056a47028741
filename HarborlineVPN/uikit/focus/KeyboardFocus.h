#pragma once

#include "FocusCue.h"

#include <QList>
#include <QObject>
#include <QPointer>

class FocusRingOverlay;
class QAbstractItemView;
class QWidget;

// The keyboard's way through the application's windows, one shared hook
// that the composition root installs (tests that build windows install it
// the same way):
// - The focused control shows a ring while the keyboard moves the focus
//   (FocusCue), drawn by its window's FocusRingOverlay over whatever covers
//   the control; a focused list shows one around itself and one around its
//   current row, the keyboard's cursor. The style's own focus frames are
//   left out, so that one mark shows. Nothing polls: the rings follow focus
//   changes, moves and resizes of the control and its parents, and the
//   repaints of a focused list.
// - A list that Tab reaches with no current row takes its first row (one
//   that can be chosen, when it has one) as the cursor, without selecting it.
// - Return and Enter press a focused button as Space does (ReturnKey).
//   A dialog with a default button keeps them: there that button answers.
class KeyboardFocus : public QObject {
    Q_OBJECT

public:
    explicit KeyboardFocus(QObject* parent = nullptr);
    ~KeyboardFocus() override;
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusedIn(QWidget& widget, Qt::FocusReason reason);
    bool keyPressed(QWidget& widget, QKeyEvent& event);
    bool concernsRings(const QWidget& focus, const QObject* watched, const QEvent& event) const;
    void scheduleUpdate();
    void updateRings();
    FocusRingOverlay& overlayOf(QWidget& window);
    static bool hasDefaultButton(const QWidget& window);
    static void markFirstRow(QAbstractItemView& view);

    FocusCue m_cue;
    QList<QPointer<FocusRingOverlay>> m_overlays;
    bool m_updatePending = false;
};
