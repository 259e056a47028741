<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts. One line per key: <message id="dotted.key"><translation>Text</translation></message>
     Escape & < > as &amp; &lt; &gt;. Placeholders are %1, %2... (see L10n.h). -->
<TS version="2.1" language="en">
<context>
<name></name>
<message id="alert.password.changed.title"><translation>Password changed</translation></message>
<message id="alert.password.changed.message"><translation>Your password was changed. Please sign in again with your new password.</translation></message>
<message id="alert.password.changed.button.one"><translation>Sign In</translation></message>
<message id="alert.password.changed.button.two"><translation>Cancel</translation></message>
<message id="appearance.system.default"><translation>System Default</translation></message>
<message id="appearance.light"><translation>Light</translation></message>
<message id="appearance.dark"><translation>Dark</translation></message>
<message id="general.recommendedlocation.title"><translation>Recommended Location</translation></message>
<message id="general.recentlyconnectedlocation.title"><translation>Recently Connected Location</translation></message>
<message id="general.specificlocation.title"><translation>Specific Location</translation></message>
<message id="submit.ticket.popup.title"><translation>Ticket Submitted</translation></message>
<message id="submit.ticket.popup.message %@"><translation>Your ticket number is %1. Our support team will get back to you soon.</translation></message>
<message id="wireguard.error.iks.enabled.title"><translation>Kill Switch Is On</translation></message>
<message id="wireguard.error.iks.enabled.message"><translation>The kill switch is blocking internet traffic outside the VPN, so WireGuard could not connect. Turn off the kill switch in Advanced settings, or choose another protocol, and try again.</translation></message>
<message id="vpn.connected"><translation>Connected</translation></message>
<message id="vpn.connecting"><extracomment>VPN in connecting state text</extracomment><translation>Connecting</translation></message>
<message id="vpn.disconnected"><translation>Disconnected</translation></message>
<message id="vpn.disconnecting"><extracomment>VPN in disconnecting state text</extracomment><translation>Disconnecting</translation></message>
<message id="empty.recents"><translation>Locations you connect to will show up here.</translation></message>
<message id="empty.favorites"><translation>Mark a location as a favorite to find it here.</translation></message>
<message id="empty.locations"><translation>No locations found.</translation></message>
<message id="date.relative.today"><translation>Today</translation></message>
<message id="date.relative.yesterday"><translation>Yesterday</translation></message>
<message id="date.relative.tomorrow"><translation>Tomorrow</translation></message>
</context>
</TS>
