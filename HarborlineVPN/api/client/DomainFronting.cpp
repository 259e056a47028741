#include "DomainFronting.h"

DomainFronting::DomainFronting(const HarborlineVPNKeys& keys)
    : encryption(Encryption::create(keys.domainsPrivateKey(), keys.domainsIV())) {}

DomainFronting& DomainFronting::shared() {
    static DomainFronting instance;
    return instance;
}
