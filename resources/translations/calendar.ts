<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the fixtures calendar, its favourite-clubs picker and a club's fixtures. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="NSLocalizedStringWeekNumberOfCount">
        <source>Week %1 of %2</source>
        <translation>Week %1 of %2</translation>
    </message>
    <message id="NSLocalizedStringWeek">
        <source>Week</source>
        <translation>Week</translation>
    </message>
    <message id="UIViewControllerTitleFavoriteTeams">
        <source>Favourite clubs</source>
        <translation>Favourite clubs</translation>
    </message>
    <message id="NSLocalizedBarButtonItemDeselectAll">
        <source>Deselect all</source>
        <translation>Deselect all</translation>
    </message>
    <message id="NSLocalizedBarButtonItemSelectAll">
        <source>Select all</source>
        <translation>Select all</translation>
    </message>
    <message id="NSLocalizedStringDateToBeConfirmed">
        <source>Date to be confirmed</source>
        <translation>Date to be confirmed</translation>
    </message>
</context>
</TS>
