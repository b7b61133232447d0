#include "main/core/icons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace vorn::core {
namespace {

struct Entry
{
    const char* theme;
    QStyle::StandardPixmap fallback;
    QRgb tint = 0; // a colour laid over the icon where the theme has one picture for two meanings
};

const QHash<int, Entry>& table()
{
    static const QHash<int, Entry> t{
        {1, {"dialog-information", QStyle::SP_MessageBoxInformation}},   // other action kinds
        {3, {"applications-other", QStyle::SP_DirIcon}},                 // equipment
        {7, {"x-office-calendar", QStyle::SP_FileDialogDetailedView}},   // a year
        {9, {"system-users", QStyle::SP_DirHomeIcon}},                   // the board
        {10, {"emblem-important", QStyle::SP_DriveHDIcon}},              // vehicles, the permit
        {11, {"applications-engineering", QStyle::SP_DriveFDIcon}},      // firefighting equipment
        {13, {"view-list", QStyle::SP_FileDialogListView}},              // a list
        {14, {"preferences-system", QStyle::SP_ComputerIcon}},           // settings
        {15, {"appointment-new", QStyle::SP_BrowserReload}},             // time of work
        {16, {"folder", QStyle::SP_DirClosedIcon}},                      // a budget subgroup
        {23, {"applications-other", QStyle::SP_DirIcon}},                // other items
        {24, {"applications-education", QStyle::SP_FileDialogInfoView}}, // exercises
        {25, {"utilities-system-monitor", QStyle::SP_FileDialogInfoView}}, // statistics
        {26, {"x-office-spreadsheet", QStyle::SP_FileDialogContentsView}}, // annual summary
        {27, {"go-home", QStyle::SP_DirHomeIcon}},                       // the unit
        {30, {"dialog-question", QStyle::SP_MessageBoxQuestion}},        // false alarm
        {31, {"dialog-information", QStyle::SP_MessageBoxInformation}},  // other action kinds, on the action card
        {35, {"x-office-document", QStyle::SP_FileIcon}},                // reports
        {42, {"go-previous", QStyle::SP_ArrowBack}},                     // back
        {47, {"emblem-documents", QStyle::SP_FileIcon}},                 // examinations
        {48, {"dialog-warning", QStyle::SP_MessageBoxWarning}},          // road accident
        {52, {"text-x-generic-template", QStyle::SP_FileIcon}},          // templates
        {59, {"x-office-calendar", QStyle::SP_FileDialogDetailedView}},  // calendar, notes
        {60, {"dialog-error", QStyle::SP_MessageBoxCritical}},           // the first action kind, on the action card
        {61, {"dialog-error", QStyle::SP_MessageBoxCritical}},           // fire
        {62, {"dialog-warning", QStyle::SP_MessageBoxWarning}},          // chemical rescue
        {63, {"weather-showers", QStyle::SP_MessageBoxWarning}},         // flood
        {69, {"avatar-default", QStyle::SP_DirHomeIcon, qRgb(40, 90, 200)}},  // man
        {70, {"avatar-default", QStyle::SP_DirHomeIcon, qRgb(200, 40, 120)}}, // woman
        {71, {"help-browser", QStyle::SP_DialogHelpButton}},             // remote help
        {78, {"appointment-soon", QStyle::SP_MessageBoxInformation}},    // reminders
        {79, {"application-rss+xml", QStyle::SP_DriveNetIcon}},          // news
        {84, {"network-workgroup", QStyle::SP_DriveNetIcon}},            // statistics of all units
        {85, {"accessories-calculator", QStyle::SP_FileDialogContentsView}}, // budget
    };
    return t;
}

} // namespace

QString iconName(int index)
{
    const auto it = table().constFind(index);
    return it == table().constEnd() ? QString() : QString::fromLatin1(it->theme);
}

QIcon icon(int index)
{
    const auto it = table().constFind(index);
    const QStyle::StandardPixmap fallback = it == table().constEnd() ? QStyle::SP_FileIcon : it->fallback;
    const QIcon standard = QApplication::style() ? QApplication::style()->standardIcon(fallback) : QIcon();
    if (it == table().constEnd())
        return standard;
    const QIcon themed = QIcon::fromTheme(QString::fromLatin1(it->theme), standard);
    if (!it->tint)
        return themed;
    QIcon tinted;
    for (const int size : {16, 24, 32}) {
        QPixmap pixmap = themed.pixmap(size, size);
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        painter.fillRect(pixmap.rect(), QColor::fromRgba(qRgba(qRed(it->tint), qGreen(it->tint), qBlue(it->tint), 150)));
        painter.end();
        tinted.addPixmap(pixmap);
    }
    return tinted;
}

} // namespace vorn::core
