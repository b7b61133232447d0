"""Reads one received message with Python's email package and prints what a mail client sees, as JSON."""
import base64
import email
import email.policy
import json
import sys

with open(sys.argv[1], "rb") as f:
    raw = f.read()
message = email.message_from_bytes(raw, policy=email.policy.default)
out = {
    "headers": {k: str(v) for k, v in message.items()},
    "header_names": list(message.keys()),
    "body": "",
    "attachments": [],
    "defects": [str(d) for d in message.defects],
}
for part in message.walk():
    if part.is_multipart():
        continue
    if part.get_content_disposition() == "attachment":
        out["attachments"].append({
            "filename": part.get_filename(),
            "type": part.get_content_type(),
            "data": base64.b64encode(part.get_payload(decode=True)).decode(),
        })
    elif part.get_content_type() == "text/plain":
        out["body"] = part.get_content()
        out["charset"] = part.get_content_charset()
print(json.dumps(out))
