#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace pelodar {

// The writing lessons: ".\data\swf\xxhz.txt" under the working directory, line i holding
// the characters of lesson i + 1 one after another; each character's animation is named
// after its sound syllable and the lesson's index.

inline constexpr int kWritingLessonCount = 10;

// The file's lines, read anew at every call; AppError when it cannot be read.
QStringList ReadWritingLessons();

// Every unit of the lesson's line, each an item (a space too); AppError when the file has
// no such line.
QStringList LessonUnits(const QStringList &lines, int lessonIndex);

// Program folder + "data\swf\" + sound syllable + "_" + lesson index + ".swf", whether or
// not the file exists.
QString AnimationPath(QStringView soundTable, const QString &character, int lessonIndex);

// The movie the page loads whenever it is opened.
QString OpeningAnimationPath();

} // namespace pelodar
