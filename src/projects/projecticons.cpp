#include "projects/projecticons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace qv::projects {

namespace {

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// A sheet of paper with a folded corner; the pictures sit on it.
void page(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(2, 0.5);
    sheet.lineTo(10, 0.5);
    sheet.lineTo(13.5, 4);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2, 15.5);
    sheet.closeSubpath();
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.drawLine(QPointF(10, 0.5), QPointF(10, 4));
    p.drawLine(QPointF(10, 4), QPointF(13.5, 4));
}

void window(QPainter &p)
{
    p.setPen(QColor(60, 60, 60));
    p.setBrush(Qt::white);
    p.drawRect(0, 2, 15, 12);
    p.fillRect(1, 3, 14, 3, QColor(20, 60, 160));
}

} // namespace

const QList<QIcon> &ImageProjects()
{
    static const QList<QIcon> icons = {
        drawn([](QPainter &p) {
            p.setPen(QColor(150, 110, 0));
            p.setBrush(QColor(240, 200, 60));
            p.drawRect(0, 3, 13, 11);
            p.drawRect(0, 2, 5, 2);
            p.setBrush(QColor(255, 228, 110));
            p.drawPolygon(QPolygon({QPoint(2, 7), QPoint(15, 7), QPoint(13, 14), QPoint(0, 14)}));
        }),
        drawn([](QPainter &p) {
            page(p);
            p.setPen(QColor(30, 90, 200));
            p.setBrush(QColor(120, 180, 255));
            p.drawEllipse(4, 6, 7, 7);
            p.drawLine(4, 9, 11, 9);
            p.drawLine(7, 6, 7, 13);
        }),
        drawn([](QPainter &p) {
            page(p);
            p.fillRect(4, 6, 8, 7, QColor(110, 170, 230));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(60, 140, 60));
            p.drawPolygon(QPolygon({QPoint(4, 13), QPoint(7, 8), QPoint(10, 13)}));
            p.setBrush(QColor(255, 220, 0));
            p.drawEllipse(9, 7, 2, 2);
        }),
        drawn([](QPainter &p) {
            page(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 40, 40));
            p.drawEllipse(4, 5, 4, 4);
            p.setBrush(QColor(40, 170, 60));
            p.drawRect(8, 8, 4, 4);
            p.setBrush(QColor(40, 80, 220));
            p.drawPolygon(QPolygon({QPoint(4, 14), QPoint(6, 10), QPoint(8, 14)}));
        }),
        drawn([](QPainter &p) {
            page(p);
            p.setPen(QPen(QColor(140, 90, 30), 2));
            p.drawLine(11, 5, 7, 10);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 160));
            p.drawEllipse(4, 10, 4, 4);
        }),
        drawn([](QPainter &p) {
            page(p);
            p.setPen(QColor(200, 150, 0));
            for (int y = 5; y <= 13; y += 2)
                p.drawLine(4, y, y % 4 == 1 ? 11 : 9, y);
        }),
        drawn([](QPainter &p) {
            page(p);
            p.setPen(QColor(150, 110, 0));
            p.setBrush(QColor(245, 200, 30));
            p.drawEllipse(4, 6, 7, 7);
            p.fillRect(7, 5, 2, 9, QColor(245, 200, 30));
            p.fillRect(3, 9, 9, 2, QColor(245, 200, 30));
            p.setBrush(Qt::white);
            p.drawEllipse(6, 8, 3, 3);
        }),
        drawn([](QPainter &p) { window(p); }),
        drawn([](QPainter &p) {
            window(p);
            p.fillRect(2, 7, 5, 3, QColor(220, 60, 60));
            p.fillRect(8, 7, 5, 3, QColor(60, 170, 80));
            p.fillRect(2, 11, 11, 2, QColor(240, 190, 40));
        }),
    };
    return icons;
}

} // namespace qv::projects
