#pragma once
// Driving a modal assistant dialog through its real controls: the
// interaction is queued before the modal run starts and finds the dialog as
// the active modal widget.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {

inline void whenShown(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Chooses an entry as the user does (the activated signal).
inline void choose(QDialog *dialog, const char *combo, int index)
{
    auto *box = dialog->findChild<QComboBox *>(QLatin1String(combo));
    ASSERT_NE(box, nullptr) << combo;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The dialog's control of that name; fails the test when there is none.
template <typename T>
T *control(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(QWidget *dialog, const char *button)
{
    if (auto *b = control<QPushButton>(dialog, button))
        b->click();
}

} // namespace qv::testing
