<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- The default strings table: ID-based texts looked up with kit::Strings.
     Formats take their arguments as %1, %2 in order. -->
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="UIAlertViewOKButtonTitle">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="UIAlertViewCancelButtonTitle">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="UIAlertViewTitleAuthFailedError">
        <source>Sign-in failed</source>
        <translation>Sign-in failed</translation>
    </message>
    <message id="UIAlertViewBodyAuthFailedError">
        <source>Your device and password were not accepted. Please sign in again.</source>
        <translation>Your device and password were not accepted. Please sign in again.</translation>
    </message>
    <message id="UIAlertViewTitleQueryFailedError">
        <source>Request failed</source>
        <translation>Request failed</translation>
    </message>
    <message id="UIAlertViewBodyQueryFailedError">
        <source>The server could not carry out the request. Please try again later.</source>
        <translation>The server could not carry out the request. Please try again later.</translation>
    </message>
    <message id="UIAlertViewTitleQueryIncorrectDataFormatError">
        <source>Incorrect data</source>
        <translation>Incorrect data</translation>
    </message>
    <message id="UIAlertViewBodyQueryIncorrectDataFormatError">
        <source>Some of the data you entered is not in the expected format.</source>
        <translation>Some of the data you entered is not in the expected format.</translation>
    </message>
    <message id="UIAlertViewTitleConnectionFailedError">
        <source>Connection failed</source>
        <translation>Connection failed</translation>
    </message>
    <message id="UIAlertViewBodyConnectionFailedError">
        <source>The server could not be reached. Please check your internet connection and try again.</source>
        <translation>The server could not be reached. Please check your internet connection and try again.</translation>
    </message>
    <message id="NSLocalizedStringUsePhoneLanguage">
        <source>Use phone language</source>
        <translation>Use phone language</translation>
    </message>
    <message id="NSLocalizedStringLoading">
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message id="NSLocalizedStringWebControllerYouCanSaveVideo">
        <source>You can save this video to watch it later in Downloads.</source>
        <translation>You can save this video to watch it later in Downloads.</translation>
    </message>
    <message id="NSLocalizedStringWebControllerNoContent">
        <source>Nothing to show here yet.</source>
        <translation>Nothing to show here yet.</translation>
    </message>
    <message id="NSLocalizedStringSaveVideoInTheGallery">
        <source>Save this video to Downloads?</source>
        <translation>Save this video to Downloads?</translation>
    </message>
    <message id="NSLocalizedStringNoImageAvailable">
        <source>No image available</source>
        <translation>No image available</translation>
    </message>
    <message id="NSLocalizedStringHymn">
        <source>Anthem</source>
        <translation>Anthem</translation>
    </message>
    <message id="timeLabelLocalizedText">
        <source>%1 / %2</source>
        <translation>%1 / %2</translation>
    </message>
    <message id="UIViewControllerTitleDownloads">
        <source>Downloads</source>
        <translation>Downloads</translation>
    </message>
    <message id="NSLocalizedStringTableViewTitleDownloaded">
        <source>Downloaded</source>
        <translation>Downloaded</translation>
    </message>
    <message id="NSLocalizedStringTableViewTitleDownloads">
        <source>Downloading</source>
        <translation>Downloading</translation>
    </message>
    <message id="NSLocalizedStringSaveVideoInPhoneGallery">
        <source>Save this video to your Videos folder?</source>
        <translation>Save this video to your Videos folder?</translation>
    </message>
</context>
</TS>
