#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The module's images: a notification's category icon and the close
// button's two faces.
enum class NCImages { Account, Billing, Feedback, Marketing, Onboarding, Close, CloseSelected, Default };

// "accounts", "billing", "feedback", "marketing", "on_boarding", "close",
// "closeSelected", "default".
QString rawValue(NCImages image);
// Exact match of one of those texts (case included); none for any other.
std::optional<NCImages> ncImagesFromRawValue(const QString& text);
// The module's image; a null image when the resource is missing.
QImage image(NCImages image);

struct NotificationItem;
// The icon a notification's category names; none for any other category.
std::optional<NCImages> categoryImage(const NotificationItem& item);
