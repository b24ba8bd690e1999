#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace pelodar::art {

struct Picture {
    QString name; // resource name without ".png"
    QSize size;
    std::function<QImage()> draw;
};

// Every picture of the program, in a fixed order.
const std::vector<Picture> &allPictures();

// The dialogue lessons' tab strips "1" to "3", written as bitmaps into the data folder.
const std::vector<Picture> &lessonTabPictures();

} // namespace pelodar::art
