<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the tab shell: the titles of the six tabs' root screens. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="UIViewControllerTitleRanks">
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message id="UIViewControllerTitleCalendar">
        <source>Fixtures</source>
        <translation>Fixtures</translation>
    </message>
    <message id="UIViewControllerTitleTeams">
        <source>Clubs</source>
        <translation>Clubs</translation>
    </message>
    <message id="UIViewControllerTitleUserLogin">
        <source>Account</source>
        <translation>Account</translation>
    </message>
    <message id="UIViewControllerTitleInformation">
        <source>About</source>
        <translation>About</translation>
    </message>
</context>
</TS>
