#pragma once

#include <QString>

// What kind of service answers an endpoint. Replies of the dialler gateway
// come in the ApiResponse envelope; the other kinds are decoded bare. The
// API host serves DialerGateway and FusionAuth endpoints.
enum class Host { DialerGateway, S3, RemoteConfiguration, FusionAuth };

// The case name, for logs.
QString hostKindName(Host host);
