#pragma once

#include "BaseURL.h"
#include "Encryption.h"
#include "HarborlineVPNKeys.h"

#include <memory>
#include <optional>

// The process's list of alternative back-end domains for the fail-over of
// failed requests. Nothing fills the list yet, so the fail-over stays
// inactive until something sets `domainData`.
class DomainFronting {
public:
    explicit DomainFronting(const HarborlineVPNKeys& keys = HarborlineVPNKeys());

    static DomainFronting& shared();

    // The key and IV with which a domain list is decrypted; none when the
    // build's texts do not make one.
    std::optional<Encryption> encryption;
    // The domain list; read and rotated on the main thread only.
    std::shared_ptr<BaseURL> domainData;
};
