#pragma once
// Working the "Editor Options" dialog as its user does: controls found by
// their names, check boxes clicked where their boxes are, a style picked on
// the Colors page by clicking its row, a colour chosen by its name.
#include "settings/easycolorbox.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::testing {

template <typename T = QWidget>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// Near the left edge, where a check box's indicator and caption are.
inline void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(qMin(10, widget->width() / 2), widget->height() / 2));
}

inline void click(QWidget *parent, const char *name)
{
    click(child(parent, name));
}

inline void showPage(QWidget *dialog, int page)
{
    child<QTabWidget>(dialog, "PageControl")->setCurrentIndex(page);
}

// Selects the style row of the Colors list by clicking it.
inline void clickStyle(QWidget *dialog, const char *name)
{
    showPage(dialog, 2);
    auto *list = child<QListWidget>(dialog, "List");
    const QList<QListWidgetItem *> found = list->findItems(QLatin1String(name), Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name;
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    ASSERT_EQ(list->currentItem(), found.first());
}

inline void chooseColor(QWidget *dialog, const char *box, const char *caption)
{
    auto *colors = child<TEasyColorBox>(dialog, box);
    const int index = colors->findText(QLatin1String(caption));
    ASSERT_GE(index, 0) << caption;
    colors->setCurrentIndex(index);
}

} // namespace qv::testing
