/*
 * Reads the lesson list and derives, for a lesson, its units and each character's animation path.
 */
#include "modules/characters/core/writinglessons.h"

#include "learningdata/apperror.h"
#include "learningdata/charactertables.h"
#include "learningdata/programfolder.h"
#include "learningdata/textfile.h"

namespace pelodar {

QStringList ReadWritingLessons()
{
    // Taken from the working directory, unlike the animations, which are under the program folder.
    FileStream file(WorkingDirPath(QStringLiteral(".\\data\\swf\\xxhz.txt")));
    return SplitLines(LoadTextFile(file));
}

QStringList LessonUnits(const QStringList &lines, int lessonIndex)
{
    // Valid indices run from 0 to the line count minus 1; the message carries the index given.
    if (lessonIndex < 0 || lessonIndex >= lines.size())
        throw AppError(QStringLiteral("List index out of bounds (%1)").arg(lessonIndex));
    QStringList units;
    for (QChar unit : lines[lessonIndex])
        units.append(QString(unit));
    return units;
}

QString AnimationPath(QStringView soundTable, const QString &character, int lessonIndex)
{
    const QString syllable = SoundSyllableOf(soundTable, character, LookAhead::TenUnits);
    // With syllable zhong1 and lesson index 1 this gives the same path as OpeningAnimationPath.
    return ProgramPath(QStringLiteral("data\\swf\\") + syllable + u'_' + QString::number(lessonIndex) +
                       QStringLiteral(".swf"));
}

QString OpeningAnimationPath() { return ProgramPath(QStringLiteral("data\\swf\\zhong1_1.swf")); }

} // namespace pelodar
