<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the league screens: the league table's column headers. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="NSLocalizedStringTableRK">
        <source>#</source>
        <translation>#</translation>
    </message>
    <message id="NSLocalizedStringTableTeam">
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message id="NSLocalizedStringTablePL">
        <source>P</source>
        <translation>P</translation>
    </message>
    <message id="NSLocalizedStringTableW">
        <source>W</source>
        <translation>W</translation>
    </message>
    <message id="NSLocalizedStringTableD">
        <source>D</source>
        <translation>D</translation>
    </message>
    <message id="NSLocalizedStringTableL">
        <source>L</source>
        <translation>L</translation>
    </message>
    <message id="NSLocalizedStringTableGS">
        <source>GF</source>
        <translation>GF</translation>
    </message>
    <message id="NSLocalizedStringTableGA">
        <source>GA</source>
        <translation>GA</translation>
    </message>
    <message id="NSLocalizedStringTablePts">
        <source>Pts</source>
        <translation>Pts</translation>
    </message>
</context>
</TS>
