#pragma once
// Driving a modal assistant dialog through its controls: queue what to do
// before the modal run starts, then find controls by their object names.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {

// Runs act on the modal dialog that is about to run (or, queued from inside
// one dialog's act, on the next one it opens).
inline void whenShown(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

template <typename Control>
Control *control(QWidget *dialog, const char *name)
{
    auto *found = dialog->findChild<Control *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(QWidget *dialog, const char *button)
{
    if (auto *b = control<QAbstractButton>(dialog, button))
        b->click();
}

// Chooses an entry of a list as the user does (the activated signal).
inline void choose(QWidget *dialog, const char *combo, int index)
{
    if (auto *box = control<QComboBox>(dialog, combo)) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
}

inline void type(QWidget *dialog, const char *field, const QString &text)
{
    if (auto *edit = control<QLineEdit>(dialog, field))
        edit->setText(text);
}

inline QString textOf(QWidget *dialog, const char *field)
{
    auto *edit = control<QLineEdit>(dialog, field);
    return edit ? edit->text() : QString();
}

} // namespace qv::testing
