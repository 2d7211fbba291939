// The window icon is built into the program at every size the icon theme
// installs, each drawn at its own size.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(InstallIconTest, EverySizeIsBuiltInAtItsOwnSize) {
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QImage image(QStringLiteral(":/icons/%1.png").arg(size));
        ASSERT_FALSE(image.isNull()) << size;
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel()) << size << ": the corners are see-through";
    }
}

} // namespace
