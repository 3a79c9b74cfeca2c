<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Texts of the match centre: the match card and its screens (live events,
     commentary, line-ups, statistics, television channels and satellites). -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="NSLocalizedStringMatchSchedule">
        <source>TV channels</source>
        <translation>TV channels</translation>
    </message>
    <message id="NSLocalizedStringMatchSquad">
        <source>Line-up:</source>
        <translation>Line-up:</translation>
    </message>
    <message id="NSLocalizedStringMatchPreview">
        <source>Preview</source>
        <translation>Preview</translation>
    </message>
    <message id="NSLocalizedStringLiveScore">
        <source>Live</source>
        <translation>Live</translation>
    </message>
    <message id="NSLocalizedStringMatchStatistics">
        <source>Statistics</source>
        <translation>Statistics</translation>
    </message>
    <message id="NSLocalizedStringMatchCommentary">
        <source>Commentary</source>
        <translation>Commentary</translation>
    </message>
    <message id="NSLocalizedStringMatchPostMatchCommentary">
        <source>After the match</source>
        <translation>After the match</translation>
    </message>
    <message id="NSLocalizedStringMatchQuotes">
        <source>Quotes:</source>
        <translation>Quotes:</translation>
    </message>
    <message id="NSLocalizedStringMatchReport">
        <source>Video report</source>
        <translation>Video report</translation>
    </message>
    <message id="NSLocalizedStringMatchNotFound">
        <source>This match could not be found.</source>
        <translation>This match could not be found.</translation>
    </message>
    <message id="NSLocalizedStringLivescoreNoMessages">
        <source>No events in this match yet.</source>
        <translation>No events in this match yet.</translation>
    </message>
    <message id="NSLocalizedStringMatchCommentaryNoMessages">
        <source>No commentary for this match yet.</source>
        <translation>No commentary for this match yet.</translation>
    </message>
    <message id="NSLocalizedStringMainSquad">
        <source>Starting line-up</source>
        <translation>Starting line-up</translation>
    </message>
    <message id="NSLocalizedStringSecondSquad">
        <source>Substitutes</source>
        <translation>Substitutes</translation>
    </message>
    <message id="NSLocalizedStringMatchStatNoData">
        <source>No statistics for this match yet.</source>
        <translation>No statistics for this match yet.</translation>
    </message>
    <message id="NSLocalizedStringMatchMinutes">
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message id="NSLocalizedStringMatchGoals">
        <source>Goals</source>
        <translation>Goals</translation>
    </message>
    <message id="NSLocalizedStringMatchAssists">
        <source>Assists</source>
        <translation>Assists</translation>
    </message>
    <message id="NSLocalizedStringMatchShots">
        <source>Shots</source>
        <translation>Shots</translation>
    </message>
    <message id="NSLocalizedStringMatchShotsOnGoals">
        <source>Shots on goal</source>
        <translation>Shots on goal</translation>
    </message>
    <message id="NSLocalizedStringMatchSaves">
        <source>Saves</source>
        <translation>Saves</translation>
    </message>
    <message id="NSLocalizedStringMatchPenaltyKickAttempts">
        <source>Penalty kicks taken</source>
        <translation>Penalty kicks taken</translation>
    </message>
    <message id="NSLocalizedStringMatchPenaltyKickGoals">
        <source>Penalty goals</source>
        <translation>Penalty goals</translation>
    </message>
    <message id="NSLocalizedStringMatchCrosses">
        <source>Crosses</source>
        <translation>Crosses</translation>
    </message>
    <message id="NSLocalizedStringMatchFoulsCommited">
        <source>Fouls committed</source>
        <translation>Fouls committed</translation>
    </message>
    <message id="NSLocalizedStringMatchOffsides">
        <source>Offsides</source>
        <translation>Offsides</translation>
    </message>
    <message id="NSLocalizedStringMatchCornerKicks">
        <source>Corner kicks</source>
        <translation>Corner kicks</translation>
    </message>
    <message id="NSLocalizedStringMatchYellowCards">
        <source>Yellow cards</source>
        <translation>Yellow cards</translation>
    </message>
    <message id="NSLocalizedStringMatchRedCards">
        <source>Red cards</source>
        <translation>Red cards</translation>
    </message>
    <message id="NSLocalizedStringMatchTouchesTotal">
        <source>Touches</source>
        <translation>Touches</translation>
    </message>
    <message id="NSLocalizedStringMatchTouchesInterceptions">
        <source>Interceptions</source>
        <translation>Interceptions</translation>
    </message>
    <message id="NSLocalizedStringMatchBlocks">
        <source>Blocks</source>
        <translation>Blocks</translation>
    </message>
    <message id="NSLocalizedStringChannels">
        <source>TV channels</source>
        <translation>TV channels</translation>
    </message>
    <message id="NSLocalizedStringMatchCommentaryNoSchedule">
        <source>No television broadcasts are known for this match.</source>
        <translation>No television broadcasts are known for this match.</translation>
    </message>
    <message id="NSLocalizedStringSatellites">
        <source>Satellites</source>
        <translation>Satellites</translation>
    </message>
    <message id="NSLocalizedStringChannel">
        <source>Channel</source>
        <translation>Channel</translation>
    </message>
    <message id="NSLocalizedStringSatellite">
        <source>Satellite</source>
        <translation>Satellite</translation>
    </message>
</context>
</TS>
