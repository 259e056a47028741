#include "Host.h"

QString hostKindName(Host host) {
    switch (host) {
    case Host::DialerGateway:
        return QStringLiteral("DialerGateway");
    case Host::S3:
        return QStringLiteral("S3");
    case Host::RemoteConfiguration:
        return QStringLiteral("RemoteConfiguration");
    case Host::FusionAuth:
        return QStringLiteral("FusionAuth");
    }
    return {};
}
