#pragma once

class VideoDownloader;

// Told how one video download goes. Every callback is required.
class VideoDownloaderDelegate
{
public:
    virtual ~VideoDownloaderDelegate() = default;
    // The file is complete and in the video cache.
    virtual void VideoDownloaderFinishLoading(VideoDownloader *downloader) = 0;
    // The download ended without a file.
    virtual void VideoDownloaderFailLoading(VideoDownloader *downloader) = 0;
    // Bytes counted so far and bytes announced (-1 when the server announced none).
    virtual void currentLoader(VideoDownloader *downloader, double progress, double expected) = 0;
};
