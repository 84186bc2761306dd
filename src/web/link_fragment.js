// What a link to the page asks for in its fragment: `#type=TEXT` (URL-encoded, %0D for
// Return) to type once BASIC is ready, `#tape=PATH` to mount a tape of this site, or both
// joined by `&`. Nothing of it is used unchecked: a tape comes only by a relative path to
// this same site, and the text to type is bounded.

// Letters, digits and - . _ ~ / alone: no scheme, no host, no query, no backslash.
const relativePath = /^[A-Za-z0-9._~\-][A-Za-z0-9._~\-\/]*$/;

// { type, tape } (each may be missing), or { error, value }: the page's text name of what is
// wrong and the value for its %s.
export function readLinkFragment(hash, pageUrl, typedLimit) {
  const request = {};
  const fragment = hash.startsWith('#') ? hash.slice(1) : hash;
  if (fragment === '') return request;
  for (const part of fragment.split('&')) {
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    if ((key !== 'type' && key !== 'tape') || key in request)
      return { error: 'link_unknown' };
    let value;
    try {
      value = decodeURIComponent(part.slice(equals + 1));
    } catch {
      return { error: 'link_not_encoded' };
    }
    if (key === 'type') {
      if (new TextEncoder().encode(value).length > typedLimit)
        return { error: 'link_type_too_long', value: String(typedLimit) };
      request.type = value;
    } else {
      const url = relativePath.test(value) ? new URL(value, pageUrl) : null;
      if (url === null || url.origin !== new URL(pageUrl).origin)
        return { error: 'link_tape_elsewhere' };
      request.tape = url.href;
    }
  }
  return request;
}
