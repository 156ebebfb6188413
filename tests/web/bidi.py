"""A small WebDriver BiDi client: JSON commands over one WebSocket, answered in
order of their ids. websockets in Debian 12 is asyncio only, so its loop runs on
a thread of its own and each command waits for its answer there."""
import asyncio
import itertools
import json
import threading

import websockets
import websockets.exceptions


class BidiError(RuntimeError):
    pass


ConnectFailed = (OSError, websockets.exceptions.WebSocketException)


class Bidi:
    def __init__(self, url, timeout=120):
        self._timeout = timeout
        self._ids = itertools.count(1)
        self._waiting = {}
        self._loop = asyncio.new_event_loop()
        threading.Thread(target=self._loop.run_forever, daemon=True).start()
        try:
            self._socket = self._call(self._connect(url))
        except Exception:
            self._loop.call_soon_threadsafe(self._loop.stop)
            raise
        self._reader = asyncio.run_coroutine_threadsafe(self._read(), self._loop)

    async def _connect(self, url):
        return await websockets.connect(url, max_size=None)

    async def _read(self):
        async for text in self._socket:
            message = json.loads(text)
            answer = self._waiting.pop(message.get('id'), None)
            if answer is not None:
                answer.set_result(message)
        for answer in self._waiting.values():  # the browser went away
            answer.set_exception(BidiError('the browser closed the connection'))

    def _call(self, coroutine):
        return asyncio.run_coroutine_threadsafe(coroutine, self._loop).result(self._timeout)

    async def _send(self, method, params):
        command_id = next(self._ids)
        answer = self._loop.create_future()
        self._waiting[command_id] = answer
        await self._socket.send(json.dumps({'id': command_id, 'method': method, 'params': params}))
        return await answer

    def command(self, method, params=None):
        message = self._call(self._send(method, params or {}))
        if message.get('type') == 'error':
            raise BidiError('%s: %s: %s' % (method, message.get('error'), message.get('message')))
        return message['result']

    def close(self):
        try:
            self._call(self._socket.close())
        finally:
            self._loop.call_soon_threadsafe(self._loop.stop)


def to_python(remote):
    """A BiDi remote value as the plain Python value Selenium's execute_script gives."""
    kind, value = remote['type'], remote.get('value')
    if kind in ('undefined', 'null'):
        return None
    if kind == 'number':
        if value in ('NaN', 'Infinity', '-Infinity', '-0'):
            return float(value.replace('-0', '-0.0'))
        return value
    if kind in ('string', 'boolean'):
        return value
    if kind in ('array', 'set'):
        return [to_python(item) for item in value]
    if kind in ('object', 'map'):
        return {key if isinstance(key, str) else to_python(key): to_python(item) for key, item in value}
    raise BidiError('the script returned a %s, which a test cannot read' % kind)


def from_python(value):
    """A Python argument as a BiDi local value."""
    if value is None:
        return {'type': 'null'}
    if isinstance(value, bool):
        return {'type': 'boolean', 'value': value}
    if isinstance(value, (int, float)):
        return {'type': 'number', 'value': value}
    if isinstance(value, str):
        return {'type': 'string', 'value': value}
    if isinstance(value, (list, tuple)):
        return {'type': 'array', 'value': [from_python(item) for item in value]}
    if isinstance(value, dict):
        return {'type': 'object', 'value': [[str(k), from_python(v)] for k, v in value.items()]}
    raise TypeError('cannot pass %r to a script' % (value,))
