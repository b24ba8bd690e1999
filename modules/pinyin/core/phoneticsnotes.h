#pragma once

#include <QString>
#include <QStringList>

namespace pelodar {

// The topics of the phonetics notes, in list order; entry n is the file data\yyzs\<n>.txt.
const QStringList &PhoneticsTopics();
// The text of topic n; raises AppError (with the system's reason) when the file cannot be read.
QString LoadPhoneticsTopic(int n);

} // namespace pelodar
