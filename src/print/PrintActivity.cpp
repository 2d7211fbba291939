#include "print/PrintActivity.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

namespace lq {

Status PaintActivity(const ActivityState& state, const HandOverLists&, const PageDraws&,
                     const std::filesystem::path&, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        return Status::Fail("The page could not be printed.");
    painter.drawText(QPointF(100, 100), QString::fromStdString(state.HeadingText));
    return Status::Ok();
}

Status WriteActivityPdf(const ActivityState& state, const HandOverLists& lists,
                        const PageDraws& draws, const std::filesystem::path& picturesFolder,
                        const std::filesystem::path& file) {
    QPdfWriter writer(QString::fromStdString(file.string()));
    return PaintActivity(state, lists, draws, picturesFolder, writer);
}

} // namespace lq
