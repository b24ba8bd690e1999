#pragma once

#include <QByteArray>

namespace pelodar::test {

// A key pair made for one test; signs as the release tool does.
struct TestKeys {
    TestKeys();
    QByteArray sign(const QByteArray &bytes) const;
    QByteArray publicKey, secretKey;
};

} // namespace pelodar::test
