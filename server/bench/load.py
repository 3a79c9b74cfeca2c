#!/usr/bin/env python3
"""Load on a running kaldo-server over loopback, bounded in count and time.

  load.py --port N --pid PID

0. 500 POSTs one after the other on one kept-alive connection (the app's way);
1. 10,000 POSTs of the protocol over 50 kept-alive connections (200 each);
2. a burst of 500 new connections at once, one request each;
3. 750 malformed or oversized requests (the server must refuse each with a
   status or close, and keep its memory);
4. 300 clients sending a request head a byte a second, for at most 25 s: the
   server's threads must stay as they are, the slow clients be cut at the
   read time-out, and a normal request meanwhile be answered at once.
Prints throughput, p50/p99 latency and the server's resident memory before
and after each step. Only 127.0.0.1 is ever addressed.
"""
import argparse
import asyncio
import statistics
import sys
import time

HOST = "127.0.0.1"
PATH = "/app/football/tavrin.php/"
TASKS = [b"&task=getFixtures&week=24", b"&task=getTeam&id=3", b"&task=getLang", b"&task=getLiveScore&fid=12403",
         b"&task=getPlayer&tid=5"]
COMMON = b"&udid=5a3f0c9e2b7d4e18a6c1f0d2e3b4a596&lang=en&pass=north-stand-11&appversion=1.0&appname=Tavrin_2011"
STEP_TIMEOUT = 120  # seconds a step may take at most


def request(task, close=False):
    body = task + COMMON
    return (b"POST " + PATH.encode() + b" HTTP/1.1\r\nHost: " + HOST.encode() + b"\r\n"
            b"Content-Type: application/x-www-form-urlencoded; charset=UTF-8\r\n"
            + (b"Connection: close\r\n" if close else b"")
            + b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n" + body)


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


async def read_reply(reader):
    head = await reader.readuntil(b"\r\n\r\n")
    status = int(head.split(b" ", 2)[1])
    length = 0
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    await reader.readexactly(length)
    return status


async def kept_alive(port, count, latencies, statuses):
    reader, writer = await asyncio.open_connection(HOST, port)
    try:
        for i in range(count):
            started = time.perf_counter()
            writer.write(request(TASKS[i % len(TASKS)]))
            await writer.drain()
            statuses.append(await read_reply(reader))
            latencies.append(time.perf_counter() - started)
    finally:
        writer.close()


async def one_shot(port, latencies, statuses):
    started = time.perf_counter()
    reader, writer = await asyncio.open_connection(HOST, port)
    try:
        writer.write(request(TASKS[0], close=True))
        await writer.drain()
        statuses.append(await read_reply(reader))
        latencies.append(time.perf_counter() - started)
    finally:
        writer.close()


BAD = [
    b"GET / HTTP/1.1\r\nX-Big: " + b"y" * 100000 + b"\r\n\r\n",
    b"GET /ok HTTP/1.1\r\nNo colon\r\n\r\n",
    b"POST " + PATH.encode() + b" HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 5\r\n\r\nabcde",
    b"POST " + PATH.encode() + b" HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
    b"POST " + PATH.encode() + b" HTTP/1.1\r\nContent-Length: 61440\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
    + b"&task=getTeam%0Aforged" + b"x" * (61440 - 22),
    b"POST " + PATH.encode() + b" HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n",
    b"GET /app/football/tavrin_apns.php?task=register&deviceuid=x&devicename=a%0Aforged HTTP/1.1\r\n\r\n",
    b"G\x01T / HTTP/1.1\r\n\r\n",
]


async def bad_one(port, data, outcomes):
    reader, writer = await asyncio.open_connection(HOST, port)
    try:
        writer.write(data)
        await writer.drain()
        reply = await asyncio.wait_for(reader.read(200), 20)
        outcomes.append(reply.split(b" ", 2)[1].decode() if reply.startswith(b"HTTP/1.1 ") else "closed")
    except (ConnectionError, asyncio.TimeoutError):
        outcomes.append("closed")
    finally:
        writer.close()


def threads(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("Threads:"):
                return int(line.split()[1])
    return -1


async def slow_head(port, cut_after):
    reader, writer = await asyncio.open_connection(HOST, port)
    head = b"GET /media/clubs/arnsholm/image_emblem.png HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + b"s" * 200 + b"\r\n\r\n"
    started = time.perf_counter()
    try:
        for i in range(25):
            writer.write(head[i:i + 1])
            await writer.drain()
            try:
                if await asyncio.wait_for(reader.read(1), 1.0) == b"":
                    break
            except asyncio.TimeoutError:
                continue
    except ConnectionError:
        pass
    cut_after.append(time.perf_counter() - started)
    writer.close()


def summary(name, latencies, statuses, seconds):
    latencies = sorted(latencies)
    p50 = statistics.median(latencies) * 1000
    p99 = latencies[min(len(latencies) - 1, int(len(latencies) * 0.99))] * 1000
    ok = sum(1 for s in statuses if s == 200)
    print(f"{name}: {len(latencies)} requests in {seconds:.2f} s = {len(latencies) / seconds:.0f} requests/s, "
          f"p50 {p50:.2f} ms, p99 {p99:.2f} ms, {ok} answered 200")


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--pid", type=int, required=True)
    args = parser.parse_args()
    print(f"resident memory at start: {rss_kib(args.pid)} KiB")

    latencies, statuses = [], []
    started = time.perf_counter()
    await asyncio.wait_for(kept_alive(args.port, 500, latencies, statuses), STEP_TIMEOUT)
    summary("500 requests one after the other on one kept-alive connection", latencies, statuses, time.perf_counter() - started)

    latencies, statuses = [], []
    started = time.perf_counter()
    await asyncio.wait_for(asyncio.gather(*(kept_alive(args.port, 200, latencies, statuses) for _ in range(50))), STEP_TIMEOUT)
    summary("10,000 requests over 50 kept-alive connections", latencies, statuses, time.perf_counter() - started)
    print(f"resident memory after them: {rss_kib(args.pid)} KiB")

    latencies, statuses = [], []
    started = time.perf_counter()
    await asyncio.wait_for(asyncio.gather(*(one_shot(args.port, latencies, statuses) for _ in range(500))), STEP_TIMEOUT)
    summary("burst of 500 new connections", latencies, statuses, time.perf_counter() - started)
    print(f"resident memory after the burst: {rss_kib(args.pid)} KiB")

    outcomes = []
    started = time.perf_counter()
    for batch in range(0, 750, 50):
        await asyncio.wait_for(asyncio.gather(*(bad_one(args.port, BAD[(batch + i) % len(BAD)], outcomes) for i in range(50))), STEP_TIMEOUT)
    counts = {}
    for outcome in outcomes:
        counts[outcome] = counts.get(outcome, 0) + 1
    # 200 is right for two of the kinds: a form with a forged line end in its
    # task (the protocol refuses it in its JSON) and a registration with one.
    print(f"750 bad requests in {time.perf_counter() - started:.2f} s, by status: " + ", ".join(f"{k}: {v}" for k, v in sorted(counts.items())))
    print(f"resident memory after them: {rss_kib(args.pid)} KiB")

    cut_after = []
    before = threads(args.pid)
    slow = asyncio.gather(*(slow_head(args.port, cut_after) for _ in range(300)))
    await asyncio.sleep(3)
    during = threads(args.pid)
    latencies, statuses = [], []
    await kept_alive(args.port, 1, latencies, statuses)
    await asyncio.wait_for(slow, 40)
    cut_after.sort()
    print(f"300 slow heads: server threads {before} before, {during} while they trickle; a normal request meanwhile "
          f"took {latencies[0] * 1000:.1f} ms ({statuses[0]}); the slow ones ended after {cut_after[0]:.1f} to {cut_after[-1]:.1f} s")
    print(f"resident memory at the end: {rss_kib(args.pid)} KiB")


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except asyncio.TimeoutError:
        print("a step took longer than its bound", file=sys.stderr)
        sys.exit(1)
