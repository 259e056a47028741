#pragma once

#include <AppPreferences.h>
#include <PersonalizeServer.h>
#include <PreservedPreferences.h>

#include <optional>

// The servers the user liked or disliked after a connection, per country:
// the rating flow records the verdict for the data centre of the last
// connection, and the engine reads it back for that data centre.
class PersonalizeServerModel {
public:
    // The records kept per country; older ones go first when more come.
    static constexpr int MaxPerCountry = 50;

    PersonalizeServerModel(PreservedPreferences preservedPreference = PreservedPreferences(),
                           AppPreferences appPreference = AppPreferences());

    // With personalisation on and a last connection with a data centre:
    // replaces that data centre's record in its country with the verdict,
    // at the end of the country's list.
    void update(bool rating);
    // The verdict recorded for the last connection's own data centre; none
    // when there is no such record.
    std::optional<bool> verdict() const;
    // verdict(), false when there is none.
    bool personalizedServer() const;

private:
    PreservedPreferences m_preservedPreference;
    AppPreferences m_appPreference;
};
