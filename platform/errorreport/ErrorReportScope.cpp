#include "ErrorReportScope.h"

void ErrorReportScope::clear() {
    level_.reset();
    tags_.clear();
    extras_.clear();
}
