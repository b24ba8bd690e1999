#include "sound/mediaplayer.h"

namespace pelodar {

void MediaPlayer::postNotify()
{
    QMetaObject::invokeMethod(
        this, [this] { emit Notify(); }, Qt::QueuedConnection);
}

AppError SoundFileError(const QString &path, const QString &reason)
{
    return AppError(QStringLiteral("Cannot open the sound file \"%1\": %2.").arg(path, reason));
}

} // namespace pelodar
