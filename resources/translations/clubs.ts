<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the club screens: the club list, club card, stadium, kits, squad, player card and goals. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <!-- Club card -->
    <message id="NSLocalizedStringTeamInformation">
        <source>Club</source>
        <translation>Club</translation>
    </message>
    <message id="NSLocalizedStringSquad">
        <source>Squad</source>
        <translation>Squad</translation>
    </message>
    <message id="NSLocalizedStringTeamPhoto">
        <source>Team photo</source>
        <translation>Team photo</translation>
    </message>
    <message id="NSLocalizedStringStadium">
        <source>Stadium</source>
        <translation>Stadium</translation>
    </message>
    <message id="NSLocalizedStringTeamHerb">
        <source>Emblem</source>
        <translation>Emblem</translation>
    </message>
    <message id="NSLocalizedStringTeamForm">
        <source>Kits</source>
        <translation>Kits</translation>
    </message>
    <message id="NSLocalizedStringTeamVideo">
        <source>Club video</source>
        <translation>Club video</translation>
    </message>
    <message id="NSLocalizedStringTeamNews">
        <source>Club news</source>
        <translation>Club news</translation>
    </message>
    <message id="NSLocalizedStringForum">
        <source>Fan forum</source>
        <translation>Fan forum</translation>
    </message>
    <message id="NSLocalizedStringContactInformation">
        <source>Contact</source>
        <translation>Contact</translation>
    </message>
    <message id="NSLocalizedStringWebsite">
        <source>Website</source>
        <translation>Website</translation>
    </message>
    <message id="NSLocalizedStringOfficialForum">
        <source>Official forum</source>
        <translation>Official forum</translation>
    </message>
    <message id="NSLocalizedStringWriteEmail">
        <source>Write an e-mail</source>
        <translation>Write an e-mail</translation>
    </message>
    <message id="NSLocalizedStringCallPhone">
        <source>Telephone</source>
        <translation>Telephone</translation>
    </message>
    <message id="NSLocalizedStringFax">
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message id="NSLocalizedStringAddress">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="NSLocalizedStringCoach">
        <source>Coach</source>
        <translation>Coach</translation>
    </message>
    <message id="NSLocalizedStringMakeACall">
        <source>Call %1?</source>
        <translation>Call %1?</translation>
    </message>
    <!-- Stadium -->
    <message id="NSLocalizedStringStadiumPhoto">
        <source>Stadium photo</source>
        <translation>Stadium photo</translation>
    </message>
    <message id="NSLocalizedStringStadiumVideo">
        <source>Stadium video</source>
        <translation>Stadium video</translation>
    </message>
    <message id="NSLocalizedStringStadiumHistory">
        <source>Stadium history</source>
        <translation>Stadium history</translation>
    </message>
    <message id="NSLocalizedStringStadiumPlaces">
        <source>Seating plan</source>
        <translation>Seating plan</translation>
    </message>
    <message id="NSLocalizedStringStadiumPlace">
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message id="NSLocalizedStringCapacity">
        <source>Capacity</source>
        <translation>Capacity</translation>
    </message>
    <!-- Kits -->
    <message id="NSLocalizedStringHomeForm">
        <source>Home kit</source>
        <translation>Home kit</translation>
    </message>
    <message id="NSLocalizedStringGuestForm">
        <source>Away kit</source>
        <translation>Away kit</translation>
    </message>
    <message id="NSLocalizedStringAdditionalForm">
        <source>Third kit</source>
        <translation>Third kit</translation>
    </message>
    <!-- Squad -->
    <message id="NSLocalizedStringTransfers">
        <source>Transfers</source>
        <translation>Transfers</translation>
    </message>
    <!-- Player card -->
    <message id="NSLocalizedStringPlayerType">
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message id="NSLocalizedStringAge">
        <source>Age</source>
        <translation>Age</translation>
    </message>
    <message id="NSLocalizedStringNationality">
        <source>Nationality</source>
        <translation>Nationality</translation>
    </message>
    <message id="NSLocalizedStringPlayerPhoto">
        <source>Photo</source>
        <translation>Photo</translation>
    </message>
    <message id="NSLocalizedStringPlayerVideo">
        <source>Goal videos</source>
        <translation>Goal videos</translation>
    </message>
    <message id="NSLocalizedStringTransferDate">
        <source>Transfer date</source>
        <translation>Transfer date</translation>
    </message>
    <message id="NSLocalizedStringPlayerStats">
        <source>Season statistics</source>
        <translation>Season statistics</translation>
    </message>
    <message id="NSLocalizedStringPlayerNumber">
        <source>Shirt number</source>
        <translation>Shirt number</translation>
    </message>
    <message id="NSLocalizedStringPlayerSobriquet">
        <source>Nickname</source>
        <translation>Nickname</translation>
    </message>
    <message id="NSLocalizedStringPlayingTime">
        <source>Minutes played</source>
        <translation>Minutes played</translation>
    </message>
    <message id="NSLocalizedStringPlayMatches">
        <source>Matches played</source>
        <translation>Matches played</translation>
    </message>
    <message id="NSLocalizedStringAppearances">
        <source>Appearances</source>
        <translation>Appearances</translation>
    </message>
    <message id="NSLocalizedStringPlayerSubstitutions">
        <source>Substitutions</source>
        <translation>Substitutions</translation>
    </message>
    <message id="NSLocalizedStringPlayerSubstitutionsIn">
        <source>Came on</source>
        <translation>Came on</translation>
    </message>
    <message id="NSLocalizedStringPlayerSubstitutionsOut">
        <source>Taken off</source>
        <translation>Taken off</translation>
    </message>
    <message id="NSLocalizedStringPlayerGoals">
        <source>Goals</source>
        <translation>Goals</translation>
    </message>
    <message id="NSLocalizedStringPlayerAutoGoals">
        <source>Own goals</source>
        <translation>Own goals</translation>
    </message>
    <message id="NSLocalizedStringPlayerAssists">
        <source>Assists</source>
        <translation>Assists</translation>
    </message>
    <message id="NSLocalizedStringPlayerShots">
        <source>Shots</source>
        <translation>Shots</translation>
    </message>
    <message id="NSLocalizedStringPlayerPenaltyGoals">
        <source>Penalty goals</source>
        <translation>Penalty goals</translation>
    </message>
    <message id="NSLocalizedStringPlayerPenaltyShots">
        <source>Penalties taken</source>
        <translation>Penalties taken</translation>
    </message>
    <message id="NSLocalizedStringPlayerTouched">
        <source>Touches</source>
        <translation>Touches</translation>
    </message>
    <message id="NSLocalizedStringPlayerCrosses">
        <source>Crosses</source>
        <translation>Crosses</translation>
    </message>
    <message id="NSLocalizedStringPlayerCommitedFouls">
        <source>Fouls committed</source>
        <translation>Fouls committed</translation>
    </message>
    <message id="NSLocalizedStringPlayerSufferedFouls">
        <source>Fouls suffered</source>
        <translation>Fouls suffered</translation>
    </message>
    <message id="NSLocalizedStringPlayerCardsYellowRed">
        <source>Second yellow cards</source>
        <translation>Second yellow cards</translation>
    </message>
    <message id="NSLocalizedStringPlayerCardsYellow">
        <source>Yellow cards</source>
        <translation>Yellow cards</translation>
    </message>
    <message id="NSLocalizedStringPlayerCardsRed">
        <source>Red cards</source>
        <translation>Red cards</translation>
    </message>
    <message id="NSLocalizedStringPlayerOffsides">
        <source>Offsides</source>
        <translation>Offsides</translation>
    </message>
    <message id="NSLocalizedStringPlayerHeight">
        <source>Height</source>
        <translation>Height</translation>
    </message>
    <message id="NSLocalizedStringPlayerWeight">
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <!-- Player goals -->
    <message id="NSLocalizedStringVersus">
        <source>v</source>
        <translation>v</translation>
    </message>
</context>
</TS>
